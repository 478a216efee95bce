/*
 * Guards the JSON parser with limits and reports trouble as return values with a reason. ReadFile
 * brings in a bounded text, Parse checks its size and then its nesting before building a document,
 * and ReadInt32 picks single members out of the result.
 */
#include "engine/platform/JsonLimits.h"

#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

#include "engine/platform/RegularFile.h"

namespace engine {

// Counts brackets in one pass without building anything: {"a":[1]} gives 2, while "[[" inside a
// string gives 0.
int JsonLimits::Depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and expose its brackets to the count.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

std::optional<nlohmann::json> JsonLimits::Parse(std::string_view text, std::string* error, size_t maxBytes, int maxDepth) {
  auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > maxBytes) return fail(fmt::format("larger than {} bytes", maxBytes));
  // The limit itself is allowed: with 32, depth 32 passes and 33 is refused.
  if (Depth(text) > maxDepth) return fail(fmt::format("nested deeper than {}", maxDepth));
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  return doc;
}

// `out` is written only on success. A float such as 1.0 is refused, and a value that is not an
// object counts as lacking the member.
bool JsonLimits::ReadInt32(const nlohmann::json& object, const char* name, int& out, std::string* error) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  const char* why = nullptr;
  if (!it->is_number_integer()) why = "is not an integer";
  else if (auto v = it->get<int64_t>(); v < INT32_MIN || v > INT32_MAX) why = "is out of range";
  else out = static_cast<int>(v);
  if (why && error) *error = std::string("member \"") + name + "\" " + why;
  return !why;
}

bool JsonLimits::ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& text, std::string& error) {
  std::string why;
  const int fd = RegularFile::OpenForReading(path, why);
  if (fd < 0) {
    error = path.string() + ": " + why;
    return false;
  }
  // One byte past the cap, so an oversized file is refused without reading it all.
  text.assign(maxBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  // With a cap of 4 the buffer holds 5: a 4-byte file passes, a 9-byte one stops at 5 and is
  // refused.
  if (text.size() > maxBytes) {
    error = fmt::format("{}: larger than {} bytes", path.string(), maxBytes);
    return false;
  }
  return true;
}

}  // namespace engine
