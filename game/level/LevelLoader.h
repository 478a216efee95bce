#pragma once
// Reads the level files of assets/levels/*.json (the format of LevelFile) and builds level
// scenes from them: the level's content through LevelBuilder, its MapManager, the crowd root
// with its components, and the LevelManager that reports the scene ready.
//
// File names give the kind: bonus_*.json, tutorial_*.json and level_*.json, each sorted by
// name; the build list is the main scene, then the bonus, tutorial and normal levels.
// A malformed or missing file is refused with a message naming the file and the field; its
// scene then refuses to build.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/level/LevelFile.h"

namespace engine {
class Engine;
class Scene;
}

class PlayerController;

class LevelLoader {
 public:
  // Creates the level's objects in the scene being built. Returns the crowd root.
  static PlayerController* Build(engine::Engine& e, const LevelFile& level);

  struct Listing {
    std::vector<std::filesystem::path> bonus, tutorial, normal;
  };
  static Listing List(const std::filesystem::path& levelsDir);
  // A scene definition that reads `file` when the scene loads (refusing it when malformed).
  static engine::SceneDefinition Scene(const std::filesystem::path& file);
};
