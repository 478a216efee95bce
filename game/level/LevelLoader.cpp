#include "game/level/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/level/LevelBuilder.h"
#include "game/prefabs/GameTemplates.h"

PlayerController* LevelLoader::Build(engine::Engine& e, const LevelFile& level) {
  LevelObjects content = LevelBuilder::Build(e, level);
  engine::GameObject* mapGo = content.root.Get();
  auto* map = mapGo->AddComponent<MapManager>();
  map->lookSeed = level.seed ^ (static_cast<uint64_t>(level.index) << 32);
  // The builder gives every level an arena; its prefab may come without the manager.
  EndgameManager* arena = content.arena->GetComponentInChildren<EndgameManager>(true);
  if (!arena) arena = content.arena->AddComponent<EndgameManager>();

  PlayerController* pc = PlayerController::Assemble(e, content.path);
  pc->mapManager = engine::Ref<MapManager>(map);
  pc->endgameManager = engine::Ref<EndgameManager>(arena);
  pc->characterConfig = GameTemplates::Config(e);

  map->CollectScene();

  // Each bend leaves the crowd's wall and bullets behind under the level manager's object and
  // brings out the ones made here.
  if (auto* ev = pc->characterEvent.Get()) ev->PrepareTurns(level.turns.size(), mapGo->transform());
  // The map takes the fallen bodies of the crowd and its reserve, and the bursts of shots that
  // hit traps and of blows.
  mapGo->transform()->ReserveChildren(static_cast<size_t>(mapGo->transform()->childCount()) + MonsterModels::kHitsAtOnce +
                                      4 * CharacterManager::kMaxCount);
  engine::GameObject* lmGo = e.CreateGameObject("LevelManager");
  lmGo->transform()->ReserveChildren(2 * level.turns.size() + 1);
  auto* lm = lmGo->AddComponent<LevelManager>();
  lm->playerController = engine::Ref<PlayerController>(pc);
  return pc;
}

LevelLoader::Listing LevelLoader::List(const std::filesystem::path& dir) {
  Listing out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().filename().string();
    // Not a file (a FIFO, a folder, a device) but named as a level: it keeps its place and is
    // refused by name when read, as a malformed file is.
    if (name.starts_with("bonus_"))
      out.bonus.push_back(entry.path());
    else if (name.starts_with("tutorial_"))
      out.tutorial.push_back(entry.path());
    else if (name.starts_with("level_"))
      out.normal.push_back(entry.path());
    else
      engine::Log::Warning(fmt::format("{}: not a level file name (bonus_, tutorial_ or level_); ignored", name));
  }
  if (ec) engine::Log::Error(fmt::format("{}: the level folder cannot be read ({})", dir.string(), ec.message()));
  for (auto* v : {&out.bonus, &out.tutorial, &out.normal}) std::sort(v->begin(), v->end());
  return out;
}

engine::SceneDefinition LevelLoader::Scene(const std::filesystem::path& file) {
  return {file.stem().string(), [file](engine::Engine& e, engine::Scene&) {
            std::string error;
            auto level = LevelFile::Load(file.string(), &error);
            if (!level) {
              engine::Log::Error(error);
              return false;
            }
            Build(e, *level);
            return true;
          }};
}
