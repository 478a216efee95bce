/*
 * Turns SDL's controller events into pad state on the engine's input. Each of the four slots pairs
 * an open controller with its SDL instance id, and the slot's index is the pad number the engine
 * sees. HandleEvent is the way in: an added event opens a controller into a free slot, a removed
 * event frees it, and button and axis events find their slot by instance id. The input object is
 * held by reference and must outlive the feed.
 */
#include "app/GamepadFeed.h"

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// Writes out only when it returns true, so a caller must not read it otherwise. Buttons without a
// case, such as the guide button, are dropped.
bool MapButton(Uint8 b, engine::PadButton& out) {
  using engine::PadButton;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
  }
}

// The sign turns both sticks' vertical axes round, so that pushing up gives a positive value.
bool MapAxis(Uint8 a, engine::PadAxis& out, float& sign) {
  using engine::PadAxis;
  sign = 1.0f;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY, sign = -1.0f; return true;  // SDL's y grows downwards
    case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY, sign = -1.0f; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::TriggerRight; return true;
    default: return false;
  }
}

}  // namespace

GamepadFeed::GamepadFeed(engine::Input& input) : input_(input) {
  // SDL counts subsystem starts, so ready_ records whether the destructor owes a matching quit. A
  // failure is only logged, and the game goes on without pads.
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) engine::Log::Warning(std::string("No game controllers: ") + SDL_GetError());
  // Controllers already plugged in arrive as device-added events at the first poll.
}

GamepadFeed::~GamepadFeed() {
  // Controllers are closed before the subsystem they belong to is shut down.
  for (Slot& s : slots_)
    if (s.controller) SDL_GameControllerClose(s.controller);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadFeed::SlotOf(int instance) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].controller && slots_[i].instance == instance) return static_cast<int>(i);
  return -1;
}

void GamepadFeed::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index shifts as devices come and go, so the lasting instance id is what gets stored
  // and compared.
  const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A repeated added event for an open controller stops here, so that one controller never holds
  // two slots.
  if (SlotOf(instance) >= 0) return;
  // The lowest free slot wins: if pads 0 and 1 are open and 0 is pulled out, the next controller
  // becomes pad 0 while pad 1 keeps its number. With all four taken, a further controller is left
  // unopened.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].controller) continue;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    slots_[i] = {c, instance};
    input_.SetPadConnected(static_cast<int>(i), true);
    const char* name = SDL_GameControllerName(c);
    engine::Log::Debug(std::string("Controller connected: ") + (name ? name : "unnamed"));
    return;
  }
}

void GamepadFeed::Close(int instance) {
  const int slot = SlotOf(instance);
  if (slot < 0) return;
  // Closing comes before the slot is cleared, since clearing it drops the pointer.
  SDL_GameControllerClose(slots_[static_cast<size_t>(slot)].controller);
  slots_[static_cast<size_t>(slot)] = {};
  input_.SetPadConnected(slot, false);
}

bool GamepadFeed::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(ev.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      engine::PadButton b;
      if (const int slot = SlotOf(ev.cbutton.which); slot >= 0 && MapButton(ev.cbutton.button, b))
        input_.SetPadButton(slot, b, ev.type == SDL_CONTROLLERBUTTONDOWN);
      // Claimed even when no slot or mapping matched, so the window does not handle controller
      // events any further.
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      engine::PadAxis a;
      float sign = 1.0f;
      // SDL's range is -32768 to 32767, so full right gives 1.0 and full left about -1.00003, a
      // hair past -1. A left stick pushed fully up reads -32768 and, with its sign of -1, arrives
      // as about +1.00003.
      if (const int slot = SlotOf(ev.caxis.which); slot >= 0 && MapAxis(ev.caxis.axis, a, sign))
        input_.SetPadAxis(slot, a, sign * static_cast<float>(ev.caxis.value) / 32767.0f);
      return true;
    }
    default: return false;
  }
}

}  // namespace app
