#include "game/content/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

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
#include "game/data/JsonLimits.h"
#include "game/enemies/EndgameManager.h"
#include "game/flow/LevelManager.h"

std::optional<LevelDescription> LevelLoader::Parse(std::string_view text, std::string_view file, std::string* error) {
  auto fail = [&](std::string_view field, std::string_view why) -> std::optional<LevelDescription> {
    if (error) *error = fmt::format("{}: field \"{}\": {}", file, field, why);
    return std::nullopt;
  };
  std::string why;
  auto doc = JsonLimits::Parse(text, &why, 4 << 20, 16);
  if (!doc) return fail("(document)", why);
  if (!doc->is_object()) return fail("(document)", "not a JSON object");
  LevelDescription d;
  auto name = doc->find("name");
  if (name == doc->end()) return fail("name", "missing");
  if (!name->is_string() || name->get<std::string>().empty()) return fail("name", "not a non-empty text");
  d.name = name->get<std::string>();
  auto road = doc->find("road");
  if (road == doc->end()) return fail("road", "missing");
  if (!road->is_array() || road->size() < 2) return fail("road", "not an array of two points or more");
  for (size_t k = 0; k < road->size(); ++k) {
    const auto& p = (*road)[k];
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
      return fail(fmt::format("road[{}]", k), "not a point [x, y, z]");
    engine::Vector3 v(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail(fmt::format("road[{}]", k), "not finite");
    d.road.push_back(v);
  }
  if (auto w = doc->find("roadHalfWidth"); w != doc->end()) {
    if (!w->is_number() || !(w->get<float>() > 0.0f) || !std::isfinite(w->get<float>())) return fail("roadHalfWidth", "not a number above 0");
    d.roadHalfWidth = w->get<float>();
  }
  return d;
}

std::optional<LevelDescription> LevelLoader::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return Parse(s.str(), file.filename().string(), error);
}

void LevelLoader::Build(engine::Engine& e, const LevelDescription& level) {
  engine::GameObject* road = e.CreateGameObject("Road");
  engine::Vector3 from = level.road.front(), to = level.road.back();
  road->transform()->SetLocalPosition((from + to) * 0.5f);
  road->transform()->SetLocalScale({level.roadHalfWidth * 2.0f, 0.01f, glm::length(to - from)});

  engine::GameObject* mapGo = e.CreateGameObject("MapManager");
  auto* map = mapGo->AddComponent<MapManager>();

  engine::GameObject* arenaGo = e.CreateGameObject("Arena");
  arenaGo->transform()->SetLocalPosition(to);
  auto* arena = arenaGo->AddComponent<EndgameManager>();

  engine::GameObject* root = e.CreateGameObject("Player");
  root->transform()->SetLocalPosition(from);
  auto* pc = root->AddComponent<PlayerController>();
  auto* follower = root->AddComponent<RoadFollower>();
  follower->points = level.road;
  auto* cm = root->AddComponent<CharacterManager>();
  auto* ev = root->AddComponent<CharacterEvent>();
  auto* ui = root->AddComponent<CharacterUI>();
  // The steering axis is the steering object's local y: turned so that +y is the crowd's left.
  engine::GameObject* steer = e.CreateGameObject("Steering", root->transform());
  steer->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* mv = steer->AddComponent<CharacterMovement>();
  engine::GameObject* monsters = e.CreateGameObject("Monsters", steer->transform());
  monsters->transform()->SetLocalEulerAngles({0, 0, -90});
  engine::GameObject* label = e.CreateGameObject("PowerLabel", root->transform());
  label->transform()->SetLocalPosition({0, 0.15f, 0});
  engine::GameObject* petPoint = e.CreateGameObject("PointPet", root->transform());
  petPoint->transform()->SetLocalPosition({0.12f, 0, -0.05f});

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

  engine::GameObject* lmGo = e.CreateGameObject("LevelManager");
  auto* lm = lmGo->AddComponent<LevelManager>();
  lm->playerController = engine::Ref<PlayerController>(pc);
}

LevelLoader::Listing LevelLoader::List(const std::filesystem::path& dir) {
  Listing out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string name = entry.path().filename().string();
    if (name.starts_with("bonus_")) out.bonus.push_back(entry.path());
    else if (name.starts_with("tutorial_")) out.tutorial.push_back(entry.path());
    else if (name.starts_with("level_")) out.normal.push_back(entry.path());
    else engine::Log::Warning(fmt::format("{}: not a level file name (bonus_, tutorial_ or level_); ignored", name));
  }
  if (ec) engine::Log::Error(fmt::format("{}: the level folder cannot be read ({})", dir.string(), ec.message()));
  for (auto* v : {&out.bonus, &out.tutorial, &out.normal}) std::sort(v->begin(), v->end());
  return out;
}

engine::SceneDefinition LevelLoader::Scene(const std::filesystem::path& file) {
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
