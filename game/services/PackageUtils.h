#pragma once
// Questions about other apps' packages.
#include <string>

namespace engine {
class Engine;
}

class PackageUtils {
 public:
  static constexpr size_t kMaxName = 150;
  // Dotted identifiers ("com.casual.game"): each part a letter then letters, digits or '_';
  // at least two parts; at most 150 bytes. Anything else is refused before it names a file.
  static bool ValidName(const std::string& package);
  // Installed and launchable; false on any doubt (no package manager, a bad name).
  static bool CheckInstalled(engine::Engine& engine, const std::string& package);
};
