// Renders the look-at-it screenshots offscreen from real games:
//   hd_screenshots --out DIR [--only NAME]
//   hd_screenshots --out DIR --film K     normal level K played by the bot, a shot every half second
// lobby_crowd20.png   the lobby with a saved crowd of 20
// run_gate_pair.png   the crowd running into a gate pair (the bot steering)
// theme_factory.png, theme_city.png, theme_halloween.png   a run on levels shown as 1, 2 and 3
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/level/LevelContent.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/flow/GameFSM.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Shot {
  std::string name;
  int monsters = 1;
  int displayLevel = 1;  // 1 is the tutorial; more is normal level displayLevel
  bool run = false;      // false: the lobby; true: on the road
  float beforeRow = -1;  // run: stop this far before the first gate pair (< 0: at a third of the road)
};

bool Take(const Shot& shot, const std::filesystem::path& out, float filmEvery = 0.0f) {
  engine::Engine e(20261223);
  engine::GraphicsOptions go;
  go.visible = false;
  go.vsync = false;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "%s: %s\n", shot.name.c_str(), err.c_str());
    return false;
  }
  e.screen().width = gfx->drawableWidth();
  e.screen().height = gfx->drawableHeight();
  auto& renderer = e.GetSystem<engine::RenderSystem>();
  auto store = std::make_shared<engine::MemorySettingsStore>();
  store->SetInt("MONSTER_COUNT", shot.monsters);
  if (shot.displayLevel > 1) GameBoot::SaveAtNormalLevel(*store, shot.displayLevel);
  e.Provide<engine::SettingsStore>(store);
  if (!GameBoot::Start(e, {})) {
    std::fprintf(stderr, "%s: the game did not start\n", shot.name.c_str());
    return false;
  }
  // The game's camera rig needs a camera to draw through.
  if (!engine::Camera::main(e))
    if (auto* rig = e.FindObjectOfType<CameraController>()) {
      auto* cam = rig->gameObject()->AddComponent<engine::Camera>();
      rig->gameObject()->SetTag("MainCamera");
      cam->nearClipPlane = 0.01f;
      cam->farClipPlane = 50.0f;
    }
  AutoplayBot bot(e);
  // Past the splash into the lobby.
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  if (shot.run) {
    auto* content = e.FindObjectOfType<LevelContent>();
    if (!content) {
      std::fprintf(stderr, "%s: no level content\n", shot.name.c_str());
      return false;
    }
    float stopAt = content->level.arena.at / 3.0f;
    if (shot.beforeRow >= 0)
      for (const auto& row : content->level.rows)
        if (row.pair) {
          stopAt = row.at - shot.beforeRow;
          break;
        }
    int shots = 0;
    for (int f = 0; f < 60 * 90; ++f) {
      bot.Step();
      e.Tick(kFrame);
      if (filmEvery > 0.0f) {
        if (f % static_cast<int>(filmEvery * 60.0f) == 0) {
          char name[64];
          std::snprintf(name, sizeof name, "%s_%03d.png", shot.name.c_str(), shots++);
          if (!renderer.SaveScreenshot(out / name, &err)) return false;
        }
        if (bot.levelsDone() > 0) return true;
        continue;
      }
      PlayerController* pc = PlayerController::Ins();
      if (!pc) continue;
      const auto& path = *content->objects.path;
      float d = 0;
      for (float s = 0, best = 1e9f; s <= path.length(); s += 0.02f) {
        engine::Vector3 q = path.PointAt(s) - pc->transform()->position();
        if (q.x * q.x + q.z * q.z < best) best = q.x * q.x + q.z * q.z, d = s;
      }
      if (d >= stopAt) break;
    }
  }
  e.Tick(kFrame);
  if (!renderer.SaveScreenshot(out, &err)) {
    std::fprintf(stderr, "%s: %s\n", shot.name.c_str(), err.c_str());
    return false;
  }
  std::printf("%s\n", out.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  std::string only;
  int film = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view a = argv[i];
    if (a == "--out") dir = argv[i + 1];
    else if (a == "--only") only = argv[i + 1];
    else if (a == "--film") film = std::atoi(argv[i + 1]);
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: hd_screenshots --out DIR [--only NAME]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetEnabled(false);
  std::filesystem::create_directories(dir);
  if (film > 0) {
    char name[32];
    std::snprintf(name, sizeof name, "film_%03d", film);
    return Take({name, 8, film, true, -1}, dir, 0.5f) ? 0 : 1;
  }
  const Shot shots[] = {
      {"lobby_crowd20", 20, 1, false, -1},
      {"run_gate_pair", 12, 4, true, 0.35f},
      {"theme_factory", 8, 4, true, -1},
      {"theme_city", 8, 5, true, -1},
      {"theme_halloween", 8, 6, true, -1},
  };
  int failed = 0;
  for (const auto& s : shots)
    if (only.empty() || only == s.name) failed += Take(s, dir / (s.name + ".png")) ? 0 : 1;
  return failed == 0 ? 0 : 1;
}
