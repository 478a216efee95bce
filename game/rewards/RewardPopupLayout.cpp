/*
 * Builds the reward popup once, hidden, and registers it with the UiController as a plain
 * UICanvas, through which FillPrize reaches Init. Texts that depend on the prize start empty and
 * are filled by Init.
 */
#include "game/rewards/RewardPopupLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/rewards/PopupRewardEndGame.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void RewardPopupLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* popup = UiScreen::Popup<PopupRewardEndGame>(e, canvas, "PopupRewardEndGame");
  engine::Transform* root = popup->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {860, 1000}, "Panel");
  UiBuild::Label(e, root, {0, 455}, {760, 120}, UiBuild::Key("reward.title"), 80);
  UiBuild::Icon(e, root, {0, 120}, {400, 400}, GameIcon::Circle, "Glow")->color = Color(1, 0.85f, 0.3f, 0.35f);
  auto* icon = UiBuild::Image(e, root, {0, 120}, {330, 330}, Color::White(), "Icon");
  // Item pictures need not be square, so they are fitted into the 330 by 330 box without
  // stretching.
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  popup->imgIcon = Ref<engine::ui::Image>(icon);
  popup->txtRewardName = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 365}, {760, 80}, "", 56));
  popup->txtRewardName->color = Color::Bytes(255, 236, 120);
  popup->txtCoinReplace = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, -105}, {500, 80}, "", 60));
  popup->btnVideo =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -230}, {520, 150}, UiBuild::Key("common.get_it"), Color::Bytes(90, 200, 90)));
  // The badge is a child of the button and so hides with it.
  UiBuild::Icon(e, popup->btnVideo->transform(), {210, 55}, {70, 70}, GameIcon::Video, "Video");
  popup->btnClose =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -390}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  // Claim spans -375 to -225 and overlaps both the video button (-305 to -155) and the close
  // button (-445 to -335). Init must therefore show either Claim or the other two, never all
  // three.
  popup->btnClaim =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -300}, {520, 150}, UiBuild::Key("common.claim"), Color::Bytes(255, 176, 40)));
  popup->gameObject()->SetActive(false);
  ui.PopupRewardEndGame = Ref<UICanvas>(popup);
}
