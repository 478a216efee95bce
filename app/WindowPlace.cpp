/*
 * Turns a window place into JSON text and back, and tells whether it would show on a display. Load
 * caps the file's size and hands its text to Parse, which checks types and side lengths but not
 * the position; that is left to Shows, which tests one display at a time. Failures come back as an
 * empty optional or false, and a reason is written only when why is not null.
 */
#include "app/WindowPlace.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLimits.h"

namespace app {

std::optional<WindowPlace> WindowPlace::Parse(std::string_view text, std::string* why) {
  auto doc = engine::JsonLimits::Parse(text, why, 4096, 4);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    if (why) *why = "not an object";
    return std::nullopt;
  }
  WindowPlace p;
  for (auto [name, out] : {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.width}, {"height", &p.height}})
    if (!engine::JsonLimits::ReadInt32(*doc, name, *out, why)) return std::nullopt;
  // The key may be missing, which leaves the default of false; a 0 or 1 is refused.
  if (auto it = doc->find("fullscreen"); it != doc->end()) {
    if (!it->is_boolean()) {
      if (why) *why = "fullscreen: not true or false";
      return std::nullopt;
    }
    p.fullscreen = it->get<bool>();
  }
  if (p.width < kMinSide || p.height < kMinSide || p.width > kMaxSide || p.height > kMaxSide) {
    if (why) *why = "width and height must be " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
    return std::nullopt;
  }
  return p;
}

std::string WindowPlace::ToJson() const {
  return nlohmann::json{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump();
}

bool WindowPlace::Shows(int dx, int dy, int dw, int dh) const {
  // The top strip of the window (where it is dragged from) must meet the display.
  constexpr int kGrip = 40;
  using L = long long;
  // Summed in long long because x and y have no range check and could overflow an int near its
  // limits. A 540 wide window on a 1920x1080 display at 0,0 shows for x from -499 to 1879 and y
  // from -39 to 1039.
  const L right = L{x} + width, bottom = L{y} + kGrip;
  return right > L{dx} + kGrip && L{x} < L{dx} + dw - kGrip && bottom > L{dy} && L{y} < L{dy} + dh - kGrip;
}

std::optional<WindowPlace> WindowPlace::Load(const std::filesystem::path& file, std::string* why) {
  std::string text, error;
  if (!engine::JsonLimits::ReadFile(file, 4096, text, error)) {
    if (why) *why = error;
    return std::nullopt;
  }
  return Parse(text, why);
}

bool WindowPlace::Save(const std::filesystem::path& file) const {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ToJson();
    // Flushed while the result can still be checked; the block's end then closes the stream before
    // the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

}  // namespace app
