#pragma once
// Game controllers through SDL's game-controller API (on the desktop; in a browser SDL reads
// the Gamepad API): each one opened as it is plugged in, its buttons and sticks fed to the
// engine's input as that controller's slot, and let go when it is pulled out.
#include <array>

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace app {

class GamepadFeed {
 public:
  explicit GamepadFeed(engine::Input& input);
  ~GamepadFeed();
  GamepadFeed(const GamepadFeed&) = delete;
  GamepadFeed& operator=(const GamepadFeed&) = delete;

  // True when the event was a controller's (and has been fed).
  bool HandleEvent(const SDL_Event& ev);

 private:
  struct Slot {
    _SDL_GameController* controller = nullptr;
    int instance = -1;  // SDL's joystick instance id
  };
  int SlotOf(int instance) const;
  void Open(int deviceIndex);
  void Close(int instance);

  engine::Input& input_;
  bool ready_ = false;
  std::array<Slot, 4> slots_{};
};

}  // namespace app
