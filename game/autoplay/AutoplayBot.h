#pragma once
// The autoplay bot: plays levels as a player would, through the engine's input.
//
// Coins: in the lobby it first takes the daily gift when its badge is up (doubled by a video
// when one is ready), claims the daily tasks that are done, spins the wheel when its free spin
// is ready, answers the screens that open by themselves (tasks, time travel, chests, a prize
// popup), closes the message dialog, buys the cheapest shop item it can pay for with half its
// coins (once a visit), then buys upgrades while it can pay for them in coins (a monster first
// while one costs at most four power upgrades, else power), at most 200 a visit so that a rich
// save still leaves the lobby in time; it never asks a video for an upgrade.
//
// Ads, as a player who likes coins but not waiting: with a rewarded video ready it takes the
// damage boost before a boss level (otherwise "NO THANKS"), and on the win screen it waits for
// the needle to stand on x5 and watches the video (otherwise, or when the video paid nothing,
// it collects); having lost a level twice in a row it skips it with a video when one is ready.
// It watches every ad to the end and never closes one; while one is up (the
// game suspended) it does nothing.
//
// In the lobby it taps the play button and answers the boost choice. On the
// road it reads the level ahead (the level's LevelContent), chooses the side of each gate pair
// that leaves the crowd worth the most coins (8 a monster, 1 an hour; a gate that would empty
// the crowd is never chosen), runs into good
// single gates and around bad ones, and puts the crowd where a deadly wall takes the fewest
// monsters (walls, traps not yet shot down, pushers' lanes), and picks up a key on the road
// when nothing deadly lies before it and the next gate leaves it time; in the arena it stands
// (finger lifted, so the crowd stops and shoots) and puts the finger down only to face the nearest
// enemy. It steers by dragging touch 0 (or, with Hands::Keys, by holding ← and → as a
// player at a keyboard does). At the result it taps the screen's collect or retry
// button, as the result screens want, and goes on with the next level.
//
// Call Step() before every engine tick. After each level one line is added to lines():
//   level=<displayLevel> result=<win|lose> crowd=<countNow> power=<powerNow> coins=<coins> seconds=<game seconds>
//   kills=<enemies killed> [ads=inter<n>,video<n>,open<n>,banner<n>: shown during that level,
//   when the game has an ad network]
// `careless` never touches the screen on the road: the crowd runs down the middle through
// whatever stands there (for tests: hard levels must punish it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/autoplay/RoadAim.h"

namespace engine {
class Engine;
}
namespace engine::ui {
class Button;
}
class LevelContent;
class CharacterMovement;
class PlayerController;

class AutoplayBot {
 public:
  enum class Hands { Finger, Keys };
  // `spends` false: the bot never touches the economy's screens (the daily gift, upgrades), so
  // a level's replay depends on the level alone (the level tools and balance tests).
  explicit AutoplayBot(engine::Engine& e, bool careless = false, bool spends = true) : e_(e), careless_(careless), spends_(spends) {}

  // How well the bot's hand follows its eye on the road. The defaults are the bot as it
  // always played; the level tools vary them to see that a level keeps its verdict when the
  // player is a little slower or less exact. The aim's wander is drawn from its own seeded
  // stream, never the game's, so it changes nothing else.
  struct Reflexes {
    int reactionFrames = 0;   // steers by what it saw this many frames before (at most kMaxReaction)
    float steerNoise = 0.0f;  // its aim wanders by up to this much (level units), a new miss every 20 frames
    uint64_t noiseSeed = 1;
    int startDelayFrames = 0;  // looks at the lobby this many frames longer before the tap
  };
  static constexpr int kMaxReaction = 7;
  void SetReflexes(const Reflexes& r);
  // How it steers on the road; the finger unless told otherwise.
  void SetHands(Hands hands) { hands_ = hands; }

  void Step();
  const std::vector<std::string>& lines() const { return lines_; }
  int levelsDone() const { return static_cast<int>(lines_.size()); }
  // True when a level took far longer than any level can (the game stopped making progress).
  // Also when no level reaches the lobby within a minute of game time.
  bool stuck() const { return !stuckReason_.empty(); }
  const std::string& stuckReason() const { return stuckReason_; }
  // Times a screen did not take the bot's tap and the bot did what its button does instead.
  int fallbacks() const { return fallbacks_; }
  // Upgrades bought in the lobby.
  int upgrades() const { return upgrades_; }

  // Hash of the game's state now: record, coins, crowd size, power, and every monster's place.
  static uint64_t StateHash(engine::Engine& e);

 private:
  enum class Phase { WaitLobby, Starting, Running, Result, Leaving };
  void Steer(PlayerController& pc, const LevelContent& content);
  bool Tap(engine::Engine& e, engine::ui::Button* button);
  void Release();
  void SteerByKeys(CharacterMovement& mv, float wantDy);
  void Stuck(const char* why);

  engine::Engine& e_;
  Reflexes reflexes_;
  engine::Random aimNoise_{1};
  float aimMiss_ = 0.0f;
  int steerFrames_ = 0;
  float seen_[kMaxReaction + 1] = {};  // the targets of the last frames, by steerFrames_
  bool careless_ = false;
  bool spends_ = true;
  Phase phase_ = Phase::WaitLobby;
  int phaseFrames_ = 0;
  float distance_ = 0.0f;  // along the level's path, last seen
  Hands hands_ = Hands::Finger;
  int keyHeld_ = 0;  // +1 the left key, -1 the right key, 0 none
  bool fingerDown_ = false;
  bool wiggle_ = false;
  engine::Vector2 finger_{0, 0};
  int displayLevel_ = 0;
  double startTime_ = 0.0, endTime_ = 0.0;
  bool won_ = false;
  int crowd_ = 0, power_ = 0, kills_ = 0;
  RoadAim aim_;
  engine::Ref<LevelContent> content_;
  bool tapped_ = false;
  bool VideoReady() const;
  bool boostTried_ = false, videoTried_ = false;
  int boostFrame_ = 0, videoFrame_ = 0;
  int adsSeen_[4] = {0, 0, 0, 0};
  int upgradeFrame_ = -100, upgrades_ = 0;
  int lossesHere_ = 0, lastLevel_ = 0;
  bool spunFree_ = false, spinOpened_ = false, shopOpened_ = false, shopBought_ = false;
  int popupFrames_ = 0, dialogFrames_ = 0;
  int visitUpgrades_ = 0;
  std::string stuckReason_;
  int fallbacks_ = 0;
  std::vector<std::string> lines_;
};
