/*
 * Turns level files into playable scenes. List sorts a folder's files by kind, Scene wraps one
 * file in a definition that loads it on demand, and Build creates the map, the crowd and the level
 * manager from the parsed data. Build first creates its objects, then links their components, and
 * only then collects the map and adds the LevelManager that points to the player.
 */
#include "game/content/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/GameTemplates.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/RoadFollower.h"
#include "game/content/LevelBuilder.h"
#include "game/enemies/EndgameManager.h"
#include "game/flow/LevelManager.h"

std::optional<LevelData> LevelLoader::Parse(std::string_view text, std::string_view file, std::string* error) {
  return LevelData::Parse(text, file, error);
}

std::optional<LevelData> LevelLoader::Load(const std::filesystem::path& file, std::string* error) {
  return LevelData::Load(file.string(), error);
}

// LevelBuilder must run first: the spline it returns gives the player's start position and
// rotation, and the follower's route.
PlayerController* LevelLoader::Build(engine::Engine& e, const LevelData& level) {
  LevelObjects content = LevelBuilder::Build(e, level);
  engine::GameObject* mapGo = content.root.Get();
  auto* map = mapGo->AddComponent<MapManager>();
  EndgameManager* arena = content.arena ? content.arena->GetComponentInChildren<EndgameManager>(true) : nullptr;
  if (!arena) arena = content.arena->AddComponent<EndgameManager>();

  const engine::SplinePath& path = *content.path;
  engine::GameObject* root = e.CreateGameObject("Player");
  root->transform()->SetLocalPosition(path.PointAt(0.0f));
  root->transform()->SetLocalRotation(LevelBuilder::RoadRotation(path, 0.0f));
  auto* pc = root->AddComponent<PlayerController>();
  auto* follower = root->AddComponent<RoadFollower>();
  // The follower walks straight between points: samples close enough that it keeps to the
  // spline the content was placed on.
  for (float d = 0.0f; d < path.length(); d += 0.05f) follower->points.push_back(path.PointAt(d));
  // The loop stops short of the end, so the exact end point is added here. A path of length 0.12
  // gives points at 0, 0.05, 0.10 and 0.12.
  follower->points.push_back(path.PointAt(path.length()));
  auto* cm = root->AddComponent<CharacterManager>();
  auto* ev = root->AddComponent<CharacterEvent>();
  auto* ui = root->AddComponent<CharacterUI>();
  // The steering axis is the steering object's local y: turned so that +y is the crowd's left.
  engine::GameObject* steer = e.CreateGameObject("Steering", root->transform());
  steer->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* mv = steer->AddComponent<CharacterMovement>();
  engine::GameObject* monsters = e.CreateGameObject("Monsters", steer->transform());
  // Undoes the 90 degree turn of the steering object, so the monsters move along the steering axis
  // but keep the root's orientation.
  monsters->transform()->SetLocalEulerAngles({0, 0, -90});
  engine::GameObject* label = e.CreateGameObject("PowerLabel", root->transform());
  label->transform()->SetLocalPosition({0, 0.15f, 0});
  engine::GameObject* petPoint = e.CreateGameObject("PointPet", root->transform());
  petPoint->transform()->SetLocalPosition({0.12f, 0, -0.05f});

  // The components find each other only through these references, so one added to the crowd has to
  // be linked here as well.
  mv->monsterParent = engine::Ref<engine::Transform>(monsters->transform());
  mv->owner = engine::Ref<PlayerController>(pc);
  cm->owner = engine::Ref<PlayerController>(pc);
  ev->owner = engine::Ref<PlayerController>(pc);
  ev->characterManager = engine::Ref<CharacterManager>(cm);
  ui->characterManager = engine::Ref<CharacterManager>(cm);
  ui->imgPower = engine::Ref<engine::Transform>(label->transform());
  pc->characterMovement = engine::Ref<CharacterMovement>(mv);
  pc->characterEvent = engine::Ref<CharacterEvent>(ev);
  pc->characterManager = engine::Ref<CharacterManager>(cm);
  pc->characterUI = engine::Ref<CharacterUI>(ui);
  pc->mapManager = engine::Ref<MapManager>(map);
  pc->pathFollower = engine::Ref<RoadFollower>(follower);
  pc->endgameManager = engine::Ref<EndgameManager>(arena);
  pc->pointPetFollow = engine::Ref<engine::Transform>(petPoint->transform());
  pc->characterConfig = GameTemplates::Config(e);

  // Comes after the level content has been created, so that there is something to collect.
  map->CollectScene();

  engine::GameObject* lmGo = e.CreateGameObject("LevelManager");
  auto* lm = lmGo->AddComponent<LevelManager>();
  lm->playerController = engine::Ref<PlayerController>(pc);
  return pc;
}

// A folder that cannot be opened gives three empty lists and a logged error, not an exception.
LevelLoader::Listing LevelLoader::List(const std::filesystem::path& dir) {
  Listing out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // The extension is compared exactly, so "level_1.JSON" is passed over without a warning.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string name = entry.path().filename().string();
    if (name.starts_with("bonus_")) out.bonus.push_back(entry.path());
    else if (name.starts_with("tutorial_")) out.tutorial.push_back(entry.path());
    else if (name.starts_with("level_")) out.normal.push_back(entry.path());
    else engine::Log::Warning(fmt::format("{}: not a level file name (bonus_, tutorial_ or level_); ignored", name));
  }
  if (ec) engine::Log::Error(fmt::format("{}: the level folder cannot be read ({})", dir.string(), ec.message()));
  // Directory order is unspecified, so sorting makes level numbers stable. The order is by text:
  // "level_10.json" comes before "level_2.json", so numbers in names need leading zeros.
  for (auto* v : {&out.bonus, &out.tutorial, &out.normal}) std::sort(v->begin(), v->end());
  return out;
}

engine::SceneDefinition LevelLoader::Scene(const std::filesystem::path& file) {
  // The path is captured by value because the definition outlives this call. The file is read at
  // each build, so one that has gone bad since the start is refused then.
  return {file.stem().string(), [file](engine::Engine& e, engine::Scene&) {
            std::string error;
            auto level = Load(file, &error);
            if (!level) {
              engine::Log::Error(error);
              return false;
            }
            Build(e, *level);
            return true;
          }};
}
