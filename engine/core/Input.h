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

enum class KeyCode { Space, Escape, Return, Backspace, F1, Left, Right, Up, Down, A, D, S, W, P, Tab, Shift, Count };

class Input {
 public:
  static constexpr int kMaxTouches = 5;

  // --- feeding (window, tests, the autoplay bot) ---
  // Touch 0 is the mouse / first finger.
  void SetPointer(Vector2 position, bool down) { SetTouch(0, position, down); }
  void SetTouch(int fingerId, Vector2 position, bool down);
  void SetKey(KeyCode key, bool down);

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

  // Called by the engine at the start of each frame.
  void BeginFrame();
  void Reset();

 private:
  static size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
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
  std::vector<Touch> touches_;
};

}  // namespace engine
