#pragma once
// One level played in a fresh headless game, for the level tools and the level tests.
//
// A level is balanced when its verdict holds under small changes, not only in its one exact
// replay: a variant moves the engine's seed, the bot's reaction time and aim, the frame the
// run starts on and the final battle's strength by a few per cent. Each variant is itself a
// seeded replay: the same level and variant number play the same game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "game/autoplay/AutoplayBot.h"

namespace engine {
class Engine;
}

class LevelPlay {
 public:
  struct Variant {
    uint64_t seed = 0;           // the engine's seed; 0 is the level's own, 1000 + k
    int reactionFrames = 0;      // the bot acts on what it saw this many frames before
    float steerNoise = 0.0f;     // the bot's aim wanders by up to this much (level units)
    int startDelayFrames = 0;    // the run starts this many frames later
    float arenaScale = 1.0f;     // the final battle's health, times this
    // Variant i of normal level k: 0 is the level as it ships; 1.. move everything a little
    // (reactions of 0-3 frames, aim off by up to 0.012, a start up to 3 frames late, the final
    // battle within ±kArenaSpread).
    static Variant Of(int k, int i);
  };
  static constexpr float kArenaSpread = 0.05f;
  static constexpr int kVariants = 10;

  struct Outcome {
    bool finished = false;
    bool win = false;
    float fightSeconds = 0.0f;  // from the arena's entry to the result; 0 when it was never reached
    int arenaCount = 0;         // the crowd as it entered the arena
    int arenaHealth = 0;        // the final battle's health as played
    std::string line;           // the bot's line
  };

  // Normal level k played once by the autoplay bot (careless: never steering) on a memory
  // save. `eachFrame`, when set, is called after every frame. `levelsDir` replaces the shipped
  // level folder (the level tools try levels there before they ship). `hands`: how the bot
  // steers (a drag, or held keys).
  static Outcome Play(int k, bool careless, const Variant& variant, const std::function<void(engine::Engine&)>& eachFrame = {},
                      const std::filesystem::path& levelsDir = {}, AutoplayBot::Hands hands = AutoplayBot::Hands::Finger);
  // The bot's line of Play with the level as it ships, or empty when the level did not finish.
  static std::string NormalLevel(int k, bool careless, const std::function<void(engine::Engine&)>& eachFrame = {},
                                 const std::filesystem::path& levelsDir = {}, AutoplayBot::Hands hands = AutoplayBot::Hands::Finger);
};
