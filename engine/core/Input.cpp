/*
 * Turns raw touch and key states into per-frame flags through a queue for each finger and key. The
 * setters queue only flips of the down state; BeginFrame takes at most one flip from each queue
 * and rebuilds the touch list. Plain movement goes through rawPos instead, so it never delays a
 * press.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::SetTouch(int fingerId, Vector2 position, bool down) {
  if (fingerId < 0 || fingerId >= kMaxTouches) return;
  Finger& f = fingers_[static_cast<size_t>(fingerId)];
  // Compared with the newest queued state, not the sampled one, so a press and release fed between
  // two frames both survive.
  bool lastDown = f.pending.empty() ? f.down : f.pending.back().second;
  if (lastDown != down) {
    f.pending.emplace_back(position, down);
  }
  f.rawPos = position;
}

void Input::SetKey(KeyCode key, bool down) {
  Key& k = keys_[Idx(key)];
  bool lastDown = k.pending.empty() ? k.down : k.pending.back();
  if (lastDown != down) k.pending.push_back(down);
}

void Input::BeginFrame() {
  touches_.clear();
  for (int i = 0; i < kMaxTouches; ++i) {
    Finger& f = fingers_[static_cast<size_t>(i)];
    f.pressed = f.released = false;
    f.prevPos = f.pos;
    if (!f.pending.empty()) {
      auto [pos, down] = f.pending.front();
      f.pending.pop_front();
      f.pos = pos;
      if (down) {
        f.pressed = true;
        f.prevPos = pos;
      } else {
        f.released = true;
      }
      f.down = down;
      // With no flip left waiting, the newest position wins: pressed at x 10 and dragged to 14
      // before sampling gives Began at 14 with a delta of 4.
      if (f.pending.empty()) f.pos = f.rawPos;
    } else {
      f.pos = f.rawPos;
    }
    if (f.down || f.released) {
      Touch t;
      t.fingerId = i;
      t.position = f.pos;
      t.deltaPosition = f.pos - f.prevPos;
      if (f.pressed) t.phase = TouchPhase::Began;
      else if (f.released) t.phase = TouchPhase::Ended;
      else if (t.deltaPosition != Vector2(0, 0)) t.phase = TouchPhase::Moved;
      else t.phase = TouchPhase::Stationary;
      touches_.push_back(t);
    }
  }
  for (Key& k : keys_) {
    k.pressed = k.released = false;
    if (!k.pending.empty()) {
      bool down = k.pending.front();
      k.pending.pop_front();
      k.pressed = down;
      k.released = !down;
      k.down = down;
    }
  }
}

void Input::Reset() {
  fingers_ = {};
  keys_ = {};
  touches_.clear();
}

}  // namespace engine
