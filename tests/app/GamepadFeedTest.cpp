// A controller on SDL's own path: a virtual joystick that SDL's game-controller API opens as it
// would a real pad, plugged in mid-run and pulled out again, read by the window's event pump.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "app/Window.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/GraphicsContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/PlayerController.h"
#include "game/screens/UIPause.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

class GamepadFeedTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The test's hidden window never has the keyboard focus, without which SDL drops a pad's presses.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine::GraphicsOptions go;
    go.visible = false;
    go.vsync = false;
    std::string err;
    gfx = engine::GraphicsContext::Create(go, &err);
    ASSERT_NE(gfx, nullptr) << err;
    world->screen().Letterbox(gfx->drawableWidth(), gfx->drawableHeight(), 9, 16);
    window = std::make_unique<app::Window>(*world, *gfx);
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    window.reset();
    EngineFixture::TearDown();
    gfx.reset();
  }
  // One frame as the window's loop runs it: SDL's events, the engine's tick, the overlay and the swap.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window->PumpEvents());
      world->Tick(kFrame);
      window->EndFrame(kFrame);
    }
  }
  // A pad with a controller's buttons and axes, in SDL's order, so SDL maps it as a controller.
  void Plug() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device)) << "SDL maps the virtual pad as a controller";
    pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
  }
  void Unplug() {
    SDL_JoystickClose(pad);
    pad = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    device = -1;
  }
  void Press(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad, b, 1);
    Frames();
    SDL_JoystickSetVirtualButton(pad, b, 0);
    Frames();
  }
  // A stick in [-1, 1] as SDL's axis (its y grows downwards).
  void Stick(SDL_GameControllerAxis a, float v) { SDL_JoystickSetVirtualAxis(pad, a, static_cast<Sint16>(v * 32767.0f)); }
  // Across the road (the crowd's frame is rolled: its y is sideways, right is down).
  float CrowdSide() { return PlayerController::Ins()->characterMovement->transform()->localPosition().y; }

  std::unique_ptr<engine::GraphicsContext> gfx;
  std::unique_ptr<app::Window> window;
  int device = -1;
  SDL_Joystick* pad = nullptr;
};

TEST_F(GamepadFeedTest, AVirtualPadPluggedMidRunWalksTheLobbySteersAndPauses) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 2);
  world->Provide<engine::SettingsStore>(store);
  ASSERT_TRUE(GameBoot::Start(*world, {}));
  Frames(600);
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm->GetUiController();
  ASSERT_TRUE(ui->UiMainLobby->IsShow());
  ASSERT_EQ(world->input().padCount(), 0);

  // Plugged in while the game runs: the window's pump opens it.
  Plug();
  Frames(2);
  ASSERT_EQ(world->input().padCount(), 1) << "the hot-plugged pad is open";

  // The d-pad shows the focus, A presses the focused button, B goes back.
  auto& focus = world->GetSystem<engine::ui::UiSystem>().focus();
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_NE(focus.focused(), nullptr) << "the d-pad's first press shows the focus";
  focus.Focus(ui->UiMainLobby->btnSkin.Get());
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(ui->ShopCharater->IsShow()) << "A pressed the shop button";
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(ui->ShopCharater->IsShow()) << "B closed the shop";

  // On the road the left stick and the d-pad steer: right lowers the crowd's sideways place, left raises it.
  gm->StartCurrentLevel();
  Frames(120);
  ASSERT_EQ(gm->GameStateController()->CurrentGameState, GameState::IN_GAME);
  const float start = CrowdSide();
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  Frames(30);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  Frames();
  const float right = CrowdSide();
  EXPECT_LT(right, start - 0.02f) << "the stick steered right";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Frames(30);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  Frames();
  EXPECT_GT(CrowdSide(), right + 0.02f) << "the d-pad steered left";

  // Start pauses the run behind its panel and resumes it.
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(ui->UIPause->IsShow());
  EXPECT_TRUE(gm->runPause().held());
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(ui->UIPause->IsShow());
  EXPECT_FALSE(gm->runPause().held());

  // Pulled out: the slot is let go and the run goes on without it.
  Unplug();
  Frames(2);
  EXPECT_EQ(world->input().padCount(), 0) << "the pulled pad is let go";
  const float before = CrowdSide();
  Frames(30);
  EXPECT_NEAR(CrowdSide(), before, 1e-4f) << "nothing steers once it is gone";
  EXPECT_EQ(gm->GameStateController()->CurrentGameState, GameState::IN_GAME);
}

}  // namespace
}  // namespace hdtest
