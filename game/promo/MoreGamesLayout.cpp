/*
 * Assembles the more-games popup under the canvas: a panel, a title, three cards and a close
 * button. Each card gets an AppInfoItem on its own object, and the widgets built for the card are
 * handed to it as references. The cards are then listed on the MoreGamePanel, and the panel is
 * hidden and handed to the UiController.
 */
#include "game/promo/MoreGamesLayout.h"

#include "engine/services/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/MoreGamePanel.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void MoreGamesLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* panel = UiScreen::Popup<MoreGamePanel>(e, canvas, "MoreGamePanel");
  engine::Transform* root = panel->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {1000, 1500}, "Panel");
  UiBuild::Label(e, root, {0, 650}, {800, 110}, UiBuild::Key("games.title"), 84);
  for (int i = 0; i < 3; ++i) {
    // Card centres step down by 400: y is 380, -20 and -420. With cards 360 high that leaves a gap
    // of 40.
    engine::Transform* card = UiBuild::Panel(e, root, {0, 380.0f - 400.0f * static_cast<float>(i)}, {920, 360}, "Card")->transform();
    auto* item = card->gameObject()->AddComponent<AppInfoItem>();
    auto* icon = UiBuild::Rect(e, card, {-270, 0}, {320, 320}, "Picture")->gameObject()->AddComponent<engine::ui::RawImage>();
    icon->color = Color::White();
    item->Icon = Ref<engine::ui::RawImage>(icon);
    item->Name = Ref<engine::ui::Text>(UiBuild::Label(e, card, {170, 100}, {520, 90}, "", 52));
    engine::ui::Text* des = UiBuild::Label(e, card, {170, 10}, {520, 100}, "", 32);
    item->Des = Ref<engine::ui::Text>(des);
    engine::ui::Button* open = UiBuild::Button(e, card, {170, -110}, {300, 100}, UiBuild::Key("games.play"), Color::Bytes(96, 214, 78));
    // The listener holds a Ref and looks the card up at the tap, so a tap does nothing once the
    // card is gone.
    open->onClick.AddListener([ref = Ref<AppInfoItem>(item)] {
      if (AppInfoItem* c = ref.Get()) c->OnOpenButtonClick();
    });
    item->gAds = Ref<engine::GameObject>(card->gameObject());
    item->videoPlayer = Ref<engine::VideoPlayer>(card->gameObject()->AddComponent<engine::VideoPlayer>());
    panel->listGames.push_back(Ref<AppInfoItem>(item));
  }
  panel->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  panel->gameObject()->SetActive(false);
  ui.MoreGamePanel = Ref<UICanvas>(panel);
}
