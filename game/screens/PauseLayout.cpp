/*
 * Assembles the pause panel and stores its three buttons in UIPause. The settings screen is passed
 * in, so it has to be built before this one. The panel ends up switched off and reachable through
 * ui.UIPause.
 */
#include "game/screens/PauseLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void PauseLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, UISetting* setting) {
  auto* pause = UiScreen::Add<UIPause>(e, canvas, "UIPause", Color(0, 0, 0, 0.7f));
  engine::Transform* root = pause->transform();
  // Made before the title and buttons, as later siblings draw over earlier ones.
  UiBuild::SolidPanel(e, root, {0, 0}, {760, 860}, "Panel");
  UiBuild::Label(e, root, {0, 300}, {640, 120}, UiBuild::Key("pause.title"), 84);
  // The three buttons are 140 high with centres 170 apart (110, -60, -230), which leaves 30
  // between them.
  pause->btnResume = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, 110}, {540, 140}, UiBuild::Key("pause.resume"), Color::Bytes(90, 200, 90)));
  pause->btnSetting =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -60}, {540, 140}, UiBuild::Key("pause.settings"), Color::Bytes(100, 110, 150)));
  pause->btnHome = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -230}, {540, 140}, UiBuild::Key("pause.lobby"), Color::Bytes(200, 70, 70)));
  // Pause only refers to the settings screen, so that it can open it over itself.
  pause->setting = Ref<UISetting>(setting);
  pause->gameObject()->SetActive(false);
  // Held as the UICanvas base: code that goes through this field does not see UIPause's own
  // members.
  ui.UIPause = Ref<UICanvas>(pause);
}
