/*
 * Gets a table's JSON object from a file or from text in hand. Read only adds the file step and
 * passes its text to Parse, so a failure at either step leaves one message and no document.
 */
#include "game/data/DataTables.h"

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

std::optional<nlohmann::json> DataTables::Parse(std::string_view text, std::string_view file, std::string_view fallback,
                                                std::vector<std::string>& errors) {
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, kMaxBytes, kMaxDepth);
  // A text such as [1] parses without a failure, so its reason has to be set here.
  if (doc && !doc->is_object()) why = "is not a JSON object";
  if (!doc || !doc->is_object()) {
    errors.push_back(fmt::format("{}: {}; {}", file, why, fallback));
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::json> DataTables::Read(const std::filesystem::path& path, std::string_view fallback, std::vector<std::string>& errors) {
  std::string text, why;
  // The reason names the file already ("<path>: cannot be opened").
  if (!engine::JsonLimits::ReadFile(path, kMaxBytes, text, why)) {
    errors.push_back(fmt::format("{}; {}", why, fallback));
    return std::nullopt;
  }
  return Parse(text, path.string(), fallback, errors);
}
