/*
 * Turns raw device changes, fed at any time, into a state that holds still for a frame. The
 * setters only touch pending queues and raw values; BeginFrame takes at most one queued change per
 * finger, key and pad button and publishes it, and the button, axis and touch getters read just
 * that result. Feeding therefore shows nothing until the next BeginFrame.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::SetTouch(int fingerId, Vector2 position, bool down) {
  if (fingerId < 0 || fingerId >= kMaxTouches) return;
  Finger& f = fingers_[static_cast<size_t>(fingerId)];
  // The newest queued state decides, not f.down: with a press still waiting f.down is false, so a
  // release compared with it would be dropped and the finger would stay down.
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

namespace {
void Queue(std::deque<bool>& pending, bool now, bool down) {
  bool last = pending.empty() ? now : pending.back();
  if (last != down) pending.push_back(down);
}
}  // namespace

void Input::SetPadConnected(int pad, bool connected) {
  if (pad < 0 || pad >= kMaxPads) return;
  Pad& p = pads_[static_cast<size_t>(pad)];
  p.connected = connected;
  if (connected) return;
  // Queued like real releases, so the game still sees a release edge; BeginFrame samples
  // unconnected pads too.
  for (Key& b : p.buttons) Queue(b.pending, b.down, false);
  p.rawAxes = {};
}

void Input::SetPadButton(int pad, PadButton button, bool down) {
  if (pad < 0 || pad >= kMaxPads) return;
  Pad& p = pads_[static_cast<size_t>(pad)];
  if (!p.connected && down) return;
  Key& b = p.buttons[static_cast<size_t>(button)];
  Queue(b.pending, b.down, down);
}

void Input::SetPadAxis(int pad, PadAxis axis, float value) {
  if (pad < 0 || pad >= kMaxPads) return;
  Pad& p = pads_[static_cast<size_t>(pad)];
  if (!p.connected) return;
  const float lo = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight ? 0.0f : -1.0f;
  p.rawAxes[static_cast<size_t>(axis)] = value < lo ? lo : value > 1.0f ? 1.0f : value;
}

int Input::padCount() const {
  int n = 0;
  for (const Pad& p : pads_) n += p.connected ? 1 : 0;
  return n;
}

bool Input::GetPadButton(PadButton b) const {
  for (const Pad& p : pads_)
    if (p.buttons[static_cast<size_t>(b)].down) return true;
  return false;
}

bool Input::GetPadButtonDown(PadButton b) const {
  for (const Pad& p : pads_)
    if (p.buttons[static_cast<size_t>(b)].pressed) return true;
  return false;
}

bool Input::GetPadButtonUp(PadButton b) const {
  for (const Pad& p : pads_)
    if (p.buttons[static_cast<size_t>(b)].released) return true;
  return false;
}

float Input::GetPadAxis(PadAxis a) const {
  float v = 0.0f;
  for (const Pad& p : pads_) {
    const float x = p.axes[static_cast<size_t>(a)];
    // Compares magnitudes but keeps the sign: -0.8 beats 0.5. On a tie the lower pad index wins.
    if ((x < 0 ? -x : x) > (v < 0 ? -v : v)) v = x;
  }
  return v;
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
        // Without this the delta would include the jump from where the finger last was.
        f.prevPos = pos;
      } else {
        f.released = true;
      }
      f.down = down;
      // While changes remain queued the position stays where this one happened. Press at x=10,
      // drag to 14 before the frame: Began at 14 with delta 4.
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
  auto sample = [](Key& k) {
    k.pressed = k.released = false;
    if (!k.pending.empty()) {
      bool down = k.pending.front();
      k.pending.pop_front();
      k.pressed = down;
      k.released = !down;
      k.down = down;
    }
  };
  for (Key& k : keys_) sample(k);
  for (Pad& p : pads_) {
    for (Key& b : p.buttons) sample(b);
    p.axes = p.rawAxes;
  }
}

// Drops queued changes without release edges, and pads must be connected again before their input
// counts.
void Input::Reset() {
  fingers_ = {};
  keys_ = {};
  pads_ = {};
  touches_.clear();
}

}  // namespace engine
