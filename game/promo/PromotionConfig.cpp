#include "game/promo/PromotionConfig.h"

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"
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
    const size_t i = index++;
    auto skip = [&](std::string_view what) { warnings.push_back(fmt::format("promotion game {}: {}; skipped", i, what)); };
    if (!g.is_object()) {
      skip("not an object");
      continue;
    }
    PromotionConfig c;
    auto text = [&](const char* k, std::string& out, size_t max) {
      if (!g.contains(k)) return true;
      if (!g[k].is_string() || g[k].get<std::string>().size() > max) return false;
      out = g[k].get<std::string>();
      return true;
    };
    auto int32 = [&](const char* k, int& out) {
      if (!g.contains(k)) return true;
      if (!g[k].is_number_integer()) return false;
      const auto v = g[k].get<int64_t>();
      if (v < 0 || v > INT32_MAX) return false;
      out = static_cast<int>(v);
      return true;
    };
    if (!text("PackageName", c.PackageName, PackageUtils::kMaxName) || !PackageUtils::ValidName(c.PackageName)) {
      skip("\"PackageName\" is not a package name");
      continue;
    }
    if (!int32("Id", c.Id) || !int32("Version", c.Version)) {
      skip("\"Id\" or \"Version\" is not a whole number from 0");
      continue;
    }
    if (!text("Name", c.Name, 200) || !text("Description", c.Description, 1000) || !text("Icon", c.Icon, 2048) || !text("Bonus", c.Bonus, 200) ||
        !text("Url", c.Url, 2048) || !text("Creative", c.Creative, 2048)) {
      skip("a text member is not a text (or too long)");
      continue;
    }
    if (g.contains("Platform") && g["Platform"].is_number_integer()) c.Platform = g["Platform"].get<int64_t>();
    c.Type = CreativeType::Unknown;
    if (g.contains("Type") && g["Type"].is_number_integer()) {
      const auto t = g["Type"].get<int64_t>();
      if (t >= 0 && t <= 2) c.Type = static_cast<CreativeType>(t);
    }
    if (c.PackageName == ownPackage) continue;  // never a card for this game itself
    out.App.push_back(std::move(c));
  }
  return out;
}
