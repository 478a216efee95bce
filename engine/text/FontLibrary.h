#pragma once
// The fonts of one engine, loaded on first use by name ("DejaVuSans", "DejaVuSans-Bold")
// from the folders in searchPaths (a program puts its own fonts folder first), then the
// system's DejaVu folder. A file that cannot be read is logged with its path and the next
// folder is tried; a name whose files all fail to read falls back to the default font. A name
// no folder holds is logged once and reads as null; texts with no font draw nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/text/Font.h"

namespace engine {

class Engine;

class FontLibrary : public EngineSystem {
 public:
  static constexpr const char* kDefault = "DejaVuSans";
  static constexpr const char* kBold = "DejaVuSans-Bold";

  explicit FontLibrary(Engine&) {}
  std::shared_ptr<Font> Get(const std::string& name);
  std::shared_ptr<Font> Default() { return Get(kDefault); }
  // Folders searched in order.
  std::vector<std::string> searchPaths{"/usr/share/fonts/truetype/dejavu"};

 private:
  std::map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace engine
