// Every shipped level played for real, headless, off its exact replay: the bot wins a variant
// of it, a careless run (never steering) loses another, the best route on paper reaches the
// arena, and no roadside scenery ever stands between the camera and the crowd.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/LevelPlay.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"

namespace {

// Whether the segment a..b passes through the box (slab test).
bool SegmentHits(const engine::Vector3& a, const engine::Vector3& b, const engine::Bounds& box) {
  float t0 = 0.0f, t1 = 1.0f;
  const engine::Vector3 d = b - a, mn = box.min(), mx = box.max();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-7f) {
      if (a[i] < mn[i] || a[i] > mx[i]) return false;
      continue;
    }
    float u = (mn[i] - a[i]) / d[i], v = (mx[i] - a[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

// Frames of the run in which a piece of scenery blocks the camera's view of the crowd. The
// scenery stands still, so its boxes are read once per level and only the sight line is new
// each frame.
struct SightCheck {
  int blocked = 0;
  std::string first;
  engine::Ref<LevelContent> seen;
  struct Piece {
    std::string name;
    engine::Ref<engine::GameObject> go;
    std::vector<engine::Bounds> boxes;
  };
  std::vector<Piece> pieces;
  void operator()(engine::Engine& e) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameStateController()->CurrentGameState != GameState::IN_GAME) return;
    auto* cam = e.FindObjectOfType<CameraController>();
    PlayerController* pc = PlayerController::Ins();
    if (!cam || !pc) return;
    if (!seen) {
      auto* content = e.FindObjectOfType<LevelContent>();
      if (!content) return;
      seen = engine::Ref<LevelContent>(content);
      for (const auto& ref : content->objects.scenery) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        Piece p{go->name(), engine::Ref<engine::GameObject>(go), {}};
        std::vector<engine::Renderer*> renderers;
        go->GetComponentsInChildren<engine::Renderer>(renderers);
        for (engine::Renderer* r : renderers) p.boxes.push_back(r->bounds());
        pieces.push_back(std::move(p));
      }
    }
    const engine::Vector3 eye = cam->transform()->position();
    const engine::Vector3 crowd = pc->transform()->position() + engine::Vector3(0, 0.03f, 0);
    for (const Piece& p : pieces) {
      engine::GameObject* go = p.go.Get();
      if (!go || !go->activeInHierarchy()) continue;
      for (const engine::Bounds& b : p.boxes)
        if (SegmentHits(eye, crowd, b)) {
          if (blocked++ == 0) first = fmt::format("{} at t={:.2f}", p.name, e.time().time());
          return;
        }
    }
  }
};

// A sample of the margin every level must hold (`hd_levels play` plays all its variants): the
// bot wins a variant of slower, less exact steering against the strongest final battle of the
// spread, and a careless run loses another variant against the weakest.
class LevelBalance : public ::testing::TestWithParam<int> {};

TEST_P(LevelBalance, TheBotWinsAndACarelessRunLosesWithMargin) {
  const int k = GetParam();
  std::string error;
  auto L = LevelFile::Load((GameBoot::DefaultLevelsDir() / fmt::format("level_{:03}.json", k)).string(), &error);
  ASSERT_TRUE(L) << error;
  EXPECT_TRUE(LevelGenerator::Simulate(*L, LevelGenerator::Policy::Best).win) << "the best route dies on the road";
  for (bool careless : {false, true}) {
    LevelPlay::Variant v = LevelPlay::Variant::Of(k, 1 + (k + (careless ? 4 : 0)) % (LevelPlay::kVariants - 1));
    v.arenaScale = careless ? 1.0f - LevelPlay::kArenaSpread : 1.0f + LevelPlay::kArenaSpread;
    SCOPED_TRACE(fmt::format("{}: seed {}, reaction {} frames, aim {:.3f}, start +{}, final battle x{:.2f}", careless ? "careless" : "bot", v.seed,
                             v.reactionFrames, v.steerNoise, v.startDelayFrames, v.arenaScale));
    SightCheck sight;
    LevelPlay::Outcome o = LevelPlay::Play(k, careless, v, careless ? std::function<void(engine::Engine&)>() : std::ref(sight));
    ASSERT_TRUE(o.finished) << "the level did not finish";
    EXPECT_EQ(sight.blocked, 0) << "frames with the crowd hidden behind scenery, first: " << sight.first;
    EXPECT_EQ(o.win, !careless) << o.line;
    if (!careless) {
      EXPECT_NE(o.line.find("kills="), std::string::npos) << o.line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelBalance, ::testing::Range(1, 51), [](const auto& info) { return fmt::format("level_{:03}", info.param); });

}  // namespace
