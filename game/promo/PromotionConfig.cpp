/*
 * Reads the server's JSON into a list of games, and names a creative type as text. Parse fails as
 * a whole when the text or its "App" list is unusable; below that level a bad game costs just its
 * own entry and adds to the warnings. The games kept stay in the server's order.
 */
#include "game/promo/PromotionConfig.h"

#include <climits>

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"
#include "game/data/JsonFields.h"
#include "game/services/PackageUtils.h"

const char* PromotionDocument::TypeName(CreativeType type) {
  switch (type) {
    case CreativeType::Image: return "Image";
    case CreativeType::Gif: return "Gif";
    case CreativeType::Video: return "Video";
    case CreativeType::Unknown: break;
  }
  return "Unknown";
}

std::optional<PromotionDocument> PromotionDocument::Parse(std::string_view text, std::string_view ownPackage, std::vector<std::string>& warnings,
                                                          std::string& why) {
  auto doc = engine::JsonLimits::Parse(text, &why, kMaxBytes, 8);
  if (!doc) return std::nullopt;
  if (!doc->is_object() || !doc->contains("App") || !(*doc)["App"].is_array()) {
    why = "no \"App\" list";
    return std::nullopt;
  }
  PromotionDocument out;
  size_t index = 0;
  for (const nlohmann::json& g : (*doc)["App"]) {
    // Counted before any skip, so App[2] in a warning is the third entry of the server's list even
    // if the first two were dropped.
    const size_t i = index++;
    if (!g.is_object()) {
      warnings.push_back(fmt::format("promotion: App[{}]: expected an object; skipped", i));
      continue;
    }
    // Any bad member skips the game: a card must not show half of what the server meant.
    JsonFields f(g, fmt::format("App[{}]", i), "promotion", warnings, "skipped");
    PromotionConfig c;
    if (f.Require("PackageName")) f.Text("PackageName", c.PackageName, PackageUtils::ValidName, "is not a package name", PackageUtils::kMaxName);
    f.Whole("Id", c.Id, 0, INT32_MAX);
    f.Whole("Version", c.Version, 0, INT32_MAX);
    f.Text("Name", c.Name, nullptr, nullptr, 200);
    f.Text("Description", c.Description, nullptr, nullptr, 1000);
    f.Text("Icon", c.Icon, nullptr, nullptr, 2048);
    f.Text("Bonus", c.Bonus, nullptr, nullptr, 200);
    f.Text("Url", c.Url, nullptr, nullptr, 2048);
    f.Text("Creative", c.Creative, nullptr, nullptr, 2048);
    // Checked after the last field, so fields past a bad one are still read and can add their own
    // warnings.
    if (f.refused() > 0) continue;
    // Platform and Type do not go through JsonFields: a missing or non-integer value leaves 0 or
    // Unknown and the game stays.
    if (g.contains("Platform") && g["Platform"].is_number_integer()) c.Platform = g["Platform"].get<int64_t>();
    c.Type = CreativeType::Unknown;
    if (g.contains("Type") && g["Type"].is_number_integer()) {
      const auto t = g["Type"].get<int64_t>();
      // The range is checked before the cast: 2 gives Video, while 3 or -5 stays Unknown.
      if (t >= 0 && t <= 2) c.Type = static_cast<CreativeType>(t);
    }
    if (c.PackageName == ownPackage) continue;  // never a card for this game itself
    out.App.push_back(std::move(c));
  }
  return out;
}
