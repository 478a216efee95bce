#pragma once
// One level played in a fresh headless game, for the level tools and the level tests.
#include <filesystem>
#include <functional>
#include <string>

#include "game/autoplay/AutoplayBot.h"

namespace engine {
class Engine;
}

class LevelPlay {
 public:
  // Normal level k played once by the autoplay bot (careless: never steering) on a memory
  // save, seeded 1000 + k: the bot's line, or empty when the level did not finish.
  // `eachFrame`, when set, is called after every frame. `levelsDir` replaces the shipped
  // level folder (the level tools try levels there before they ship). `hands`: how the bot
  // steers (a drag, or held keys).
  static std::string NormalLevel(int k, bool careless, const std::function<void(engine::Engine&)>& eachFrame = {},
                                 const std::filesystem::path& levelsDir = {}, AutoplayBot::Hands hands = AutoplayBot::Hands::Finger);
};
