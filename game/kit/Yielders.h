#pragma once
// Process-wide cache of wait objects, so delayed routines do not make a new one each time:
//   co_await Yielders::Get(0.5f);
//   co_await Yielders::EndOffFrame;
// Durations are keyed rounded to 2 decimals (ties to even) and the object waits the rounded
// time; entries are never removed. Main thread only.
#include <map>

#include "game/kit/YieldInstruction.h"

class Yielders {
 public:
  static const WaitForSeconds& Get(float seconds);
  static inline const WaitForEndOfFrame EndOffFrame{};
  static size_t CachedCount() { return Cache().size(); }

 private:
  static std::map<float, WaitForSeconds>& Cache();
};
