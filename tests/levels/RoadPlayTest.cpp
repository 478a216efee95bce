// What lies on the road, played for real: a key picked up lands in the save and, with the
// third, the chest room opens and the bot spends the keys; a stop line holds a chasing ninja;
// a level's seeded variants replay exactly and differ from one another.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/LevelPlay.h"
#include "game/control/GameManager.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieMove.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/Helper.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelFile.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/UiController.h"

namespace {

// The shipped levels with level 1 replaced by `L`, in a folder of the test's own.
class RoadPlay : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& With(const LevelFile& L) {
    dir_ = std::filesystem::temp_directory_path() /
           fmt::format("hd_roadplay_{}_{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), static_cast<long>(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
    for (const auto& entry : std::filesystem::directory_iterator(GameBoot::DefaultLevelsDir()))
      if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    std::ofstream(dir_ / "level_001.json", std::ios::trunc) << L.ToJson();
    return dir_;
  }
  std::filesystem::path dir_;
};

// A straight road and a weak final battle: a crowd of one that never steers wins it.
LevelFile Straight() {
  LevelFile L;
  L.name = "level_001";
  L.index = 1;
  L.seed = 7;
  L.difficulty = 0.05f;
  L.waypoints = {{0, 0, 0}, {0, 0, 9}};
  L.arena.at = 6.0f;
  LevelEnemySlot enemy;
  enemy.z = 1.12f;
  enemy.health = 10;
  L.arena.enemies = {enemy};
  return L;
}

TEST_F(RoadPlay, AKeyOnTheRoadLandsInTheSaveAndTheThirdOpensTheChestRoom) {
  LevelFile L = Straight();
  L.keys = {{2.0f, 0.0f}};  // in the middle: a crowd that never steers runs through it
  ASSERT_EQ(L.Check(), "");
  engine::Engine e(11);
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 1);
  store->SetInt(Helper::KEY, 2);
  e.Provide<engine::SettingsStore>(store);
  GameBootOptions options;
  options.levelsDir = With(L);
  ASSERT_TRUE(GameBoot::Start(e, options));
  AutoplayBot bot(e, /*careless=*/true, /*spends=*/false);
  int keysAfterLevel = -1, roomFrames = 0, goldBefore = -1, goldAfter = -1;
  for (int f = 0; f < 60 * 120 && !bot.stuck(); ++f) {
    bot.Step();
    e.Tick(1.0f / 60.0f);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    if (bot.levelsDone() == 0) {
      keysAfterLevel = store->GetInt(Helper::KEY, 0);  // straight from the save
      continue;
    }
    auto* room = dynamic_cast<PopupChestKey*>(gm->GetUiController()->PopupChestKey.Get());
    if (room && room->IsShow()) {
      if (roomFrames++ == 0) goldBefore = gm->GetProfile()->GetGold();
    } else if (roomFrames > 0) {
      goldAfter = gm->GetProfile()->GetGold();
      break;
    }
  }
  ASSERT_EQ(bot.levelsDone(), 1) << (bot.stuck() ? bot.stuckReason() : "");
  EXPECT_NE(bot.lines()[0].find("result=win"), std::string::npos) << bot.lines()[0];
  EXPECT_EQ(keysAfterLevel, 3) << "the key picked up on the road is in the save";
  EXPECT_GT(roomFrames, 0) << "three keys open the chest room in the lobby";
  EXPECT_EQ(store->GetInt(Helper::KEY, -1), 0) << "the bot opens a chest a key";
  // Each chest pays 100 to 249 coins.
  EXPECT_GE(goldAfter - goldBefore, 300);
  EXPECT_LE(goldAfter - goldBefore, 3 * 249);
}

// An enemy of a late wave stands far back on a floor stretched to reach it, and still marches
// in to be shot: the level is won.
TEST_F(RoadPlay, ALateWaveStandsOnTheFloorAndMarchesIn) {
  LevelFile L = Straight();
  L.arena.enemies.push_back(L.arena.enemies[0]);
  L.arena.enemies[1].z = 3.5f;
  ASSERT_EQ(L.Check(), "");
  float floorEnd = 0.0f;
  auto out = LevelPlay::Play(
      1, /*careless=*/true, {},
      [&](engine::Engine& e) {
        if (floorEnd > 0.0f) return;
        if (LevelContent* content = e.FindObjectOfType<LevelContent>())
          if (engine::GameObject* arena = content->objects.arena.Get())
            for (engine::Transform* c : arena->transform()->children())
              if (c->gameObject()->name() == "Floor") floorEnd = c->localPosition().z + 0.5f * c->localScale().z;
      },
      With(L));
  EXPECT_GE(floorEnd, 3.5f + 0.1f);
  ASSERT_TRUE(out.finished);
  EXPECT_TRUE(out.win) << out.line;
}

// A ninja woken early runs back at the crowd; a stop line across its way holds it there, still
// an enemy. Without the line it runs on to the crowd.
TEST_F(RoadPlay, AStopLineHoldsAChasingNinja) {
  for (bool line : {true, false}) {
    SCOPED_TRACE(line ? "with a stop line" : "without");
    LevelFile L = Straight();
    L.wakes = {{1.0f}};
    LevelRoadEnemy ninja;
    ninja.type = TypeEnemy::NINJA;
    ninja.at = 3.6f;
    ninja.health = 100000;  // bullets slow it down by nothing; only the line stops it
    ninja.speed = 0.3f;
    ninja.wake = 0;
    L.enemies = {ninja};
    if (line) L.enemyWalls = {{"WallStopZombie", 3.0f, 0.0f, 0.3f}};
    ASSERT_EQ(L.Check(), "");
    bool stopped = false, woke = false;
    float nearest = 1e9f;  // the ninja's least distance along the road
    auto watch = [&](engine::Engine& e) {
      auto* content = e.FindObjectOfType<LevelContent>();
      if (!content || content->objects.roadEnemies.empty()) return;
      ZombieManager* z = content->objects.roadEnemies[0].Get();
      if (!z) return;
      auto* ev = z->GetComponent<ZombieEvent>();
      auto* move = z->GetComponent<ZombieMove>();
      woke |= move && move->isFollow;
      stopped |= ev && ev->isStopped && !ev->isDead;
      const engine::Vector3 p = z->transform()->position() - content->objects.path->PointAt(0.0f);
      nearest = std::min(nearest, glm::dot(p, content->objects.path->TangentAt(0.0f)));
    };
    LevelPlay::Outcome o = LevelPlay::Play(1, /*careless=*/true, LevelPlay::Variant{}, watch, With(L));
    ASSERT_TRUE(o.finished);
    EXPECT_TRUE(woke) << "the wake-up zone sent the ninja running";
    EXPECT_EQ(stopped, line);
    if (line) {
      EXPECT_GT(nearest, 3.0f - 0.1f) << "it stood at the line";
    } else {
      EXPECT_LT(nearest, 2.8f) << "it ran on past where the line would be";
    }
  }
}

// Variants of a level are seeded replays: the same one plays the same game, others differ in
// their timing, and variant 0 is the level's own replay.
TEST(LevelVariants, EachReplaysExactlyAndTheyDiffer) {
  for (int i = 1; i < LevelPlay::kVariants; ++i) {
    LevelPlay::Variant a = LevelPlay::Variant::Of(3, i), b = LevelPlay::Variant::Of(3, i);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.reactionFrames, b.reactionFrames);
    EXPECT_GE(a.reactionFrames, 0);
    EXPECT_LE(a.reactionFrames, 3);
    EXPECT_LE(a.steerNoise, 0.012f);
    EXPECT_LE(std::fabs(a.arenaScale - 1.0f), LevelPlay::kArenaSpread + 1e-6f);
  }
  EXPECT_FLOAT_EQ(LevelPlay::Variant::Of(3, 1).arenaScale, 1.0f + LevelPlay::kArenaSpread);
  EXPECT_FLOAT_EQ(LevelPlay::Variant::Of(3, 2).arenaScale, 1.0f - LevelPlay::kArenaSpread);
  EXPECT_EQ(LevelPlay::Variant::Of(3, 0).seed, 0u);
  const LevelPlay::Variant v = LevelPlay::Variant::Of(2, 3);
  LevelPlay::Outcome first = LevelPlay::Play(2, false, v), again = LevelPlay::Play(2, false, v);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.line, again.line);
  EXPECT_FLOAT_EQ(first.fightSeconds, again.fightSeconds);
  EXPECT_NE(first.line, LevelPlay::Play(2, false, LevelPlay::Variant{}).line) << "a variant is another game, not the same replay";
  EXPECT_EQ(LevelPlay::Play(2, false, LevelPlay::Variant{}).line, LevelPlay::NormalLevel(2, false));
}

}  // namespace
