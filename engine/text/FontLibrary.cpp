#include "engine/text/FontLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) {
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second;
  std::shared_ptr<Font> font;
  bool unreadable = false;  // a file of this name was found but could not be read
  // Names are plain file stems; anything path-like is refused.
  if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos) {
    for (const std::string& dir : searchPaths) {
      std::string path = dir + "/" + name + ".ttf";
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) {
        font = Font::Load(path);
        if (font) break;
        unreadable = true;
      }
    }
  }
  if (!font && unreadable && name != kDefault) {
    font = Get(kDefault);
    Log::Error("FontLibrary: no readable font named " + name + (font ? std::string("; its texts use ") + kDefault : std::string()));
  } else if (!font) {
    Log::Error(std::string("FontLibrary: ") + (unreadable ? "no readable font named " : "no font named ") + name);
  }
  fonts_[name] = font;
  return font;
}

}  // namespace engine
