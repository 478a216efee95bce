#pragma once
namespace engine {

// Which clock a timer counts: game time (scaled by Time::timeScale, stops at 0) or real
// time (the unscaled frame clock, which runs on while the game is paused).
enum class TimeKind { Game, Real };

}  // namespace engine
