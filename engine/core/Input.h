#pragma once
// Pointer, touches and keys as the game reads them during a frame. The window or a script
// feeds raw changes at any time; they are sampled at the start of the next frame, one
// press or release per pointer per frame, so a scripted tap spans two frames.
#include <array>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels, origin at the bottom-left
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Space, Escape, Return, Backspace, F1, Left, Right, Up, Down, A, D, S, W, P, Tab, Shift, PageUp, PageDown, Count };

// A game controller's buttons by position (an Xbox-style layout: A is the bottom face button).
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
// Sticks in [-1, 1], x to the right, y up; triggers in [0, 1].
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class Input {
 public:
  static constexpr int kMaxTouches = 5;

  // --- feeding (window, tests, the autoplay bot) ---
  // Touch 0 is the mouse / first finger.
  void SetPointer(Vector2 position, bool down) { SetTouch(0, position, down); }
  void SetTouch(int fingerId, Vector2 position, bool down);
  void SetKey(KeyCode key, bool down);
  // Controllers come and go (hot-plug); one that goes lets go of its buttons and sticks.
  void SetPadConnected(int pad, bool connected);
  void SetPadButton(int pad, PadButton button, bool down);
  void SetPadAxis(int pad, PadAxis axis, float value);

  // --- reading, during a frame ---
  Vector2 mousePosition() const { return fingers_[0].pos; }
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && fingers_[0].pressed; }
  bool GetMouseButton(int button = 0) const { return button == 0 && fingers_[0].down; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && fingers_[0].released; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  bool GetKey(KeyCode k) const { return keys_[Idx(k)].down; }
  bool GetKeyDown(KeyCode k) const { return keys_[Idx(k)].pressed; }
  bool GetKeyUp(KeyCode k) const { return keys_[Idx(k)].released; }
  // Controllers read together: a button is down when it is down on any of them, an axis is
  // the one furthest from rest.
  int padCount() const;
  bool GetPadButton(PadButton b) const;
  bool GetPadButtonDown(PadButton b) const;
  bool GetPadButtonUp(PadButton b) const;
  float GetPadAxis(PadAxis a) const;

  // Called by the engine at the start of each frame.
  void BeginFrame();
  void Reset();

 private:
  static size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
  static constexpr int kMaxPads = 4;
  struct Finger {
    Vector2 pos{0, 0};
    Vector2 prevPos{0, 0};
    bool down = false, pressed = false, released = false;
    std::deque<std::pair<Vector2, bool>> pending;  // raw changes not yet sampled
    Vector2 rawPos{0, 0};
  };
  struct Key {
    bool down = false, pressed = false, released = false;
    std::deque<bool> pending;
  };
  std::array<Finger, kMaxTouches> fingers_{};
  std::array<Key, static_cast<size_t>(KeyCode::Count)> keys_{};
  struct Pad {
    bool connected = false;
    std::array<Key, static_cast<size_t>(PadButton::Count)> buttons{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};     // this frame's
    std::array<float, static_cast<size_t>(PadAxis::Count)> rawAxes{};  // as last fed
  };
  std::array<Pad, kMaxPads> pads_{};
  std::vector<Touch> touches_;
};

}  // namespace engine
