/*
 * Plays one level in an engine of its own, with no window and no disk save. Play writes a save at
 * the level into a memory store, starts the game on it, and then lets the bot act and the engine
 * tick frame by frame until the bot reports a level, gets stuck or runs out of time. Variant::Of
 * supplies the small changes, drawn from the level and variant number alone, so a run can be
 * repeated.
 */
#include "game/boot/LevelPlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieManager.h"
#include "game/level/LevelContent.h"

namespace {

// SplitMix64: a variant's numbers from its level and number alone.
uint64_t Mix(uint64_t x) {
  // The sum comes first because the steps after it would turn 0 into 0. Overflow wraps, as
  // unsigned arithmetic does.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Advances `s` and keeps its top 24 bits, which a float holds exactly, so the result is at least 0
// and below 1.
float Unit(uint64_t& s) { return static_cast<float>((s = Mix(s)) >> 40) / static_cast<float>(1ull << 24); }

}  // namespace

LevelPlay::Variant LevelPlay::Variant::Of(int k, int i) {
  Variant v;
  if (i <= 0) return v;
  uint64_t s = Mix(static_cast<uint64_t>(k) * 1000003ull + static_cast<uint64_t>(i));
  // Variant 1 of level 5 gets 1000 + 5 + 7919 = 8924. The draws below share one stream, so adding
  // or reordering one changes the values after it.
  v.seed = 1000 + static_cast<uint64_t>(k) + 7919ull * static_cast<uint64_t>(i);
  v.reactionFrames = static_cast<int>(Unit(s) * 4.0f) % 4;
  v.steerNoise = 0.012f * Unit(s);
  v.startDelayFrames = static_cast<int>(Unit(s) * 4.0f) % 4;
  // The two ends of the spread come first, so that a few variants already try them.
  v.arenaScale = i == 1 ? 1.0f + kArenaSpread : i == 2 ? 1.0f - kArenaSpread : 1.0f + kArenaSpread * (2.0f * Unit(s) - 1.0f);
  return v;
}

LevelPlay::Outcome LevelPlay::Play(int k, bool careless, const Variant& variant, const std::function<void(engine::Engine&)>& eachFrame,
                                   const std::filesystem::path& levelsDir, AutoplayBot::Hands hands) {
  Outcome out;
  engine::Engine e(variant.seed ? variant.seed : 1000 + static_cast<uint64_t>(k));
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  // The save and its store must be in place before Start, which then keeps this store and uses no
  // data folder.
  GameBoot::SaveAtNormalLevel(*store, k);
  e.Provide<engine::SettingsStore>(store);
  GameBootOptions options;
  options.levelsDir = levelsDir;
  if (!GameBoot::Start(e, options)) return out;
  AutoplayBot bot(e, careless, /*spends=*/false);
  AutoplayBot::Reflexes reflexes;
  reflexes.reactionFrames = variant.reactionFrames;
  reflexes.steerNoise = variant.steerNoise;
  reflexes.noiseSeed = variant.seed ^ 0x5DEECE66Dull;
  reflexes.startDelayFrames = variant.startDelayFrames;
  bot.SetReflexes(reflexes);
  engine::Ref<LevelContent> scaled;
  double entered = -1.0, ended = -1.0;
  bot.SetHands(hands);
  // At most 18000 frames, 300 seconds of game time.
  for (int f = 0; f < 60 * 300 && bot.levelsDone() < 1 && !bot.stuck(); ++f) {
    // The final battle's strength, set once its level is built and before its enemies start.
    if (!scaled) {
      if (LevelContent* content = e.FindObjectOfType<LevelContent>()) {
        scaled = engine::Ref<LevelContent>(content);
        out.arenaHealth = 0;
        for (size_t i = 0; i < content->objects.arenaEnemies.size(); ++i) {
          ZombieManager* z = content->objects.arenaEnemies[i].Get();
          if (!z) continue;
          // Done once per level content, as a repeat would compound. With a scale of 1.05, 100
          // hearts become 105 and 5 stay 5; the floor keeps a scaled enemy at 1 or more.
          if (variant.arenaScale != 1.0f)
            z->numHeart = std::max(1, static_cast<int>(std::lround(static_cast<float>(z->numHeart) * variant.arenaScale)));
          out.arenaHealth += z->numHeart;
        }
      }
    }
    bot.Step();
    e.Tick(1.0f / 60.0f);
    if (PlayerController* pc = PlayerController::Ins())
      if (CharacterEvent* ev = pc->characterEvent.Get()) {
        if (ev->isEndGame && entered < 0.0) {
          entered = e.time().time();
          if (CharacterManager* cm = pc->characterManager.Get()) out.arenaCount = cm->countNow;
        }
        if (ev->isGameOver && ended < 0.0) ended = e.time().time();
      }
    if (eachFrame) eachFrame(e);
  }
  if (bot.lines().empty()) return out;
  out.finished = true;
  out.line = bot.lines()[0];
  out.win = out.line.find("result=win") != std::string::npos;
  // A run that ends on the road never sets `entered`, so the time stays 0.
  if (entered >= 0.0 && ended >= entered) out.fightSeconds = static_cast<float>(ended - entered);
  return out;
}

std::string LevelPlay::NormalLevel(int k, bool careless, const std::function<void(engine::Engine&)>& eachFrame,
                                   const std::filesystem::path& levelsDir, AutoplayBot::Hands hands) {
  return Play(k, careless, Variant{}, eachFrame, levelsDir, hands).line;
}
