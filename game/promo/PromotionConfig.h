#pragma once
// The promotion server's document: {"PackageName", "Name", ..., "App": [game...]}, each game
// {"Version", "Id", "PackageName", "Name", "Description", "Icon", "Bonus", "Platform", "Url",
// "Creative", "Type"}. Read capped (256 KiB, depth 8) without exceptions. A game whose package
// name is not a package name, whose Id is not an int32 >= 0 or whose members have the wrong
// types is skipped with a warning, as is our own game; an unknown Type reads as Unknown (it
// shows nothing, like Gif).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CreativeType { Image = 0, Gif = 1, Video = 2, Unknown = -1 };

struct PromotionConfig {
  int Version = 0;
  int Id = 0;
  std::string PackageName, Name, Description, Icon, Bonus;
  int64_t Platform = 0;
  std::string Url, Creative;
  CreativeType Type = CreativeType::Image;
};

struct PromotionDocument {
  static constexpr size_t kMaxBytes = 256 * 1024;
  std::vector<PromotionConfig> App;

  // None (with the reason) unless the text is an object with an "App" array.
  static std::optional<PromotionDocument> Parse(std::string_view text, std::string_view ownPackage, std::vector<std::string>& warnings,
                                                std::string& why);
  static const char* TypeName(CreativeType type);
};
