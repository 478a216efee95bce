#pragma once
// Where the window stood and how large it was, kept in the data folder (window.json) so the
// next start opens it there. The file is read as any outside input: capped, and a place that
// no display shows any more is refused (the window then opens centred at its default size).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct WindowPlace {
  int x = 0, y = 0;           // top-left, in the desktop's coordinates
  int width = 540, height = 960;
  bool fullscreen = false;

  static constexpr int kMinSide = 200;
  static constexpr int kMaxSide = 16384;

  // A place from the file's text, or none (with the reason) for a bad one.
  static std::optional<WindowPlace> Parse(std::string_view text, std::string* why = nullptr);
  std::string ToJson() const;
  // Whether at least a corner of the title bar's height shows on a display of this rectangle.
  bool Shows(int displayX, int displayY, int displayW, int displayH) const;

  static std::optional<WindowPlace> Load(const std::filesystem::path& file, std::string* why = nullptr);
  // Written whole (a temporary file then a rename): a kill mid-write leaves the old place.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace app
