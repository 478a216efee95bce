#pragma once
// The wall clock in milliseconds since 1970, for what outlives a run (event times, the remote
// configuration's fetch time, notification times). Game time is the engine's Time instead.
#include <chrono>
#include <cstdint>

namespace engine {

inline int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
