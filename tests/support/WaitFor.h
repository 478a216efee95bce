#pragma once
// Waits on real time for something another thread (a local server, the HTTP worker) brings
// about: calls `tick` (drain a queue, step a frame), then checks `done`, a few milliseconds
// apart, for at most `limit`. Every loop of the tests that talk to servers is bounded by it.
#include <chrono>
#include <functional>
#include <thread>

namespace hdtest {

inline bool WaitFor(const std::function<bool()>& done, const std::function<void()>& tick,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (tick) tick();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace hdtest
