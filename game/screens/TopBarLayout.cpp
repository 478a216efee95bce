/*
 * Builds the bar as one rectangle and parents every control to it, so all positions here are
 * relative to the bar. Two components on the bar's object, UiTop and KeyCounter, receive
 * references to the parts, and the controller gets UiTop last, once it is filled.
 */
#include "game/screens/TopBarLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/KeyCounter.h"
#include "game/screens/UiController.h"
#include "game/screens/UiTop.h"

using engine::Color;
using engine::Ref;

void TopBarLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  engine::ui::RectTransform* bar = UiBuild::Rect(e, canvas, {0, 880}, {1080, 140}, "UiTop");
  auto* top = bar->gameObject()->AddComponent<UiTop>();
  engine::Transform* t = bar->transform();
  top->btnSetting = Ref<engine::ui::Button>(UiBuild::Button(e, t, {-445, 0}, {120, 120}, "\u2261", Color::Bytes(100, 110, 150)));
  // Child 0 is taken to be the button's label, so UiBuild::Button has to keep creating it first.
  top->btnSetting->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->fontSize = 80;
  // Counters: a pill with its icon overlapping the left end.
  UiBuild::Pill(e, t, {370, 0}, {260, 84}, "CoinPill");
  top->txtGold = Ref<engine::ui::Text>(UiBuild::Label(e, t, {400, 0}, {190, 80}, "0", 50));
  top->transCoin = Ref<engine::Transform>(UiBuild::Icon(e, t, {250, 0}, {104, 104}, GameIcon::Coin, "Coin")->transform());
  // The keys: beside the coins in the lobby, under them in a run (clear of the far gates).
  top->keysLobbyPosition = {70, 0};
  // With a half width of 100 the keys end at 500, level with the coin pill (370 + 130).
  top->keysRunPosition = {400, -92};
  // Pill, number and icon share this parent, so moving transKeys carries all three.
  engine::Transform* k = UiBuild::Rect(e, t, top->keysLobbyPosition, {200, 84}, "Keys")->transform();
  top->transKeys = Ref<engine::Transform>(k);
  UiBuild::Pill(e, k, {0, 0}, {200, 84}, "KeyPill");
  auto* keys = bar->gameObject()->AddComponent<KeyCounter>();
  keys->txtKey = Ref<engine::ui::Text>(UiBuild::Label(e, k, {30, 0}, {130, 80}, "0", 50));
  top->objKey = Ref<engine::GameObject>(UiBuild::Icon(e, k, {-90, 0}, {100, 100}, GameIcon::Key, "Key")->gameObject());
  ui.UiTop = Ref<UiTop>(top);
}
