/*
 * Builds the time travel popup by code: a panel with title and line, the monster's picture, a now
 * and an after text, and two buttons. Build gives UITimeTravel references to the pieces it works
 * with, while the fixed labels are not kept. The finished popup is switched off and registered
 * with the UiController.
 */
#include "game/rewards/TimeTravelLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/rewards/UITimeTravel.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void TimeTravelLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* travel = UiScreen::Popup<UITimeTravel>(e, canvas, "UITimeTravel");
  engine::Transform* root = travel->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {880, 1100}, "Panel");
  UiBuild::Label(e, root, {0, 500}, {800, 110}, UiBuild::Key("travel.title"), 80);
  UiBuild::Label(e, root, {0, 400}, {800, 70}, UiBuild::Key("travel.line"), 42);
  auto* icon = UiBuild::Image(e, root, {0, 140}, {380, 380}, Color::White(), "Monster");
  // A sprite of any shape keeps its proportions within the 380 square.
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  travel->imgIconMonster = Ref<engine::ui::Image>(icon);
  // The now and after texts stand either side of the arrow, and both start from 0.
  travel->txtPowerNow = Ref<engine::ui::Text>(UiBuild::Label(e, root, {-200, -120}, {360, 80}, UiBuild::Key("travel.hours", {{"n", 0}}), 48));
  UiBuild::Label(e, root, {0, -120}, {80, 80}, "\u25B6", 56);
  travel->txtPowerAfter = Ref<engine::ui::Text>(UiBuild::Label(e, root, {200, -120}, {360, 80}, "0", 64));
  travel->txtPowerAfter->color = Color::Bytes(255, 236, 120);
  travel->btnGetMonster =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -290}, {540, 150}, UiBuild::Key("common.get_it"), Color::Bytes(90, 200, 90)));
  // A child of the button, so it is placed from the button's centre and lands near its upper right
  // corner.
  UiBuild::Icon(e, travel->btnGetMonster->transform(), {220, 55}, {70, 70}, GameIcon::Video, "Video");
  travel->btnBack =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -440}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  travel->gameObject()->SetActive(false);
  ui.UITimeTravel = Ref<UICanvas>(travel);
}
