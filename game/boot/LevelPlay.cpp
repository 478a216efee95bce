#include "game/boot/LevelPlay.h"

#include "engine/core/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"

std::string LevelPlay::NormalLevel(int k, bool careless, const std::function<void(engine::Engine&)>& eachFrame,
                                   const std::filesystem::path& levelsDir, AutoplayBot::Hands hands) {
  engine::Engine e(1000 + static_cast<uint64_t>(k));
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, k);
  e.Provide<engine::SettingsStore>(store);
  GameBootOptions options;
  options.levelsDir = levelsDir;
  if (!GameBoot::Start(e, options)) return {};
  AutoplayBot bot(e, careless, /*spends=*/false);
  bot.SetHands(hands);
  for (int f = 0; f < 60 * 300 && bot.levelsDone() < 1 && !bot.stuck(); ++f) {
    bot.Step();
    e.Tick(1.0f / 60.0f);
    if (eachFrame) eachFrame(e);
  }
  return bot.lines().empty() ? std::string() : bot.lines()[0];
}
