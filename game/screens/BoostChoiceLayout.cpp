#include "game/screens/BoostChoiceLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/UIChooseEnterIngame.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void BoostChoiceLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* choose = UiScreen::Add<UIChooseEnterIngame>(e, canvas, "UIChooseEnterIngame", Color(0, 0, 0, 0.55f));
  engine::Transform* root = choose->transform();
  UiBuild::Label(e, root, {0, 420}, {900, 140}, UiBuild::Key("boost.title"), 72);
  auto boost = [&](float x, const char* title, const char* line, GameIcon icon, Color c) {
    engine::ui::Button* b = UiBuild::Button(e, root, {x, 80}, {420, 420}, "", c);
    UiBuild::Icon(e, b->transform(), {0, 60}, {180, 180}, icon, "Icon");
    UiBuild::Label(e, b->transform(), {0, -80}, {400, 80}, UiBuild::Key(title), 52);
    UiBuild::Label(e, b->transform(), {0, -150}, {400, 60}, UiBuild::Key(line), 36);
    UiBuild::Icon(e, b->transform(), {160, 160}, {80, 80}, GameIcon::Video, "Video");
    return Ref<engine::ui::Button>(b);
  };
  choose->btnFireRate = boost(-230, "boost.fire_rate", "boost.fire_rate_line", GameIcon::Lightning, Color::Bytes(250, 170, 40));
  choose->btnDamage = boost(230, "boost.damage", "boost.damage_line", GameIcon::Star, Color::Bytes(230, 80, 70));
  choose->btnClose =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -330}, {460, 120}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  choose->gameObject()->SetActive(false);
  ui.UIChooseEnterIngame = Ref<UICanvas>(choose);
}
