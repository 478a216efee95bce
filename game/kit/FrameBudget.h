#pragma once
// So many turns of one kind of work per frame: a burst (a crowd joining, a crowd changing
// model) is spread over the frames that follow. The frame number comes from the engine's time.
#include <cstdint>

class FrameBudget {
 public:
  explicit FrameBudget(int perFrame) : perFrame_(perFrame) {}
  // Whether frame `frame` has a turn left; takes it.
  bool Take(int64_t frame) {
    if (frame != frame_) {
      frame_ = frame;
      used_ = 0;
    }
    if (used_ >= perFrame_) return false;
    ++used_;
    return true;
  }

 private:
  int perFrame_;
  int64_t frame_ = -1;
  int used_ = 0;
};
