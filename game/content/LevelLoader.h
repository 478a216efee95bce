#pragma once
// Reads level descriptions from assets/levels/*.json and builds level scenes from them.
//
// A file holds {"name": text, "road": [[x,y,z], ...] (two points or more),
// "roadHalfWidth": number > 0 (optional, 0.25)}. A malformed file is refused with a
// message naming the file and the field.
//
// File names give the kind: bonus_*.json, tutorial_*.json and level_*.json, each sorted by
// name; the build list is the main scene, then the bonus, tutorial and normal levels.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/content/LevelDescription.h"

namespace engine {
class Engine;
class Scene;
}

class LevelLoader {
 public:
  static std::optional<LevelDescription> Parse(std::string_view text, std::string_view fileName, std::string* error);
  static std::optional<LevelDescription> Load(const std::filesystem::path& file, std::string* error);
  // Creates the level's objects in the scene being built: road, level manager, crowd root.
  static void Build(engine::Engine& e, const LevelDescription& level);

  struct Listing {
    std::vector<std::filesystem::path> bonus, tutorial, normal;
  };
  static Listing List(const std::filesystem::path& levelsDir);
  // A scene definition that reads `file` when the scene loads (refusing it when malformed).
  static engine::SceneDefinition Scene(const std::filesystem::path& file);
};
