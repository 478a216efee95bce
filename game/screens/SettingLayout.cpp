#include "game/screens/SettingLayout.h"

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

UISetting* SettingLayout::Build(engine::Engine& e, engine::Transform* canvas) {
  auto* setting = UiScreen::Popup<UISetting>(e, canvas, "UISetting");
  engine::Transform* root = setting->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {860, 1240}, "Panel");
  UiBuild::Label(e, root, {0, 500}, {700, 120}, "SETTINGS", 76);
  auto toggle = [&](float y, const char* name, std::array<Ref<engine::GameObject>, 2>& looks) {
    UiBuild::Label(e, root, {-170, y}, {420, 110}, name, 56)->alignment = engine::TextAnchor::MiddleLeft;
    engine::ui::Button* b = UiBuild::Button(e, root, {230, y}, {260, 120}, "", Color::Bytes(90, 200, 90));
    looks[0] = Ref<engine::GameObject>(UiBuild::Label(e, b->transform(), {0, 0}, {240, 110}, "ON", 54)->gameObject());
    engine::ui::Image* off = UiBuild::Image(e, b->transform(), {0, 0}, {260, 120}, Color::Bytes(120, 120, 140), "Off");
    off->raycastTarget = false;
    UiBuild::Label(e, off->transform(), {0, 0}, {240, 110}, "OFF", 54);
    looks[1] = Ref<engine::GameObject>(off->gameObject());
    return Ref<engine::ui::Button>(b);
  };
  setting->btnMusic = toggle(340, "MUSIC", setting->imgMusic);
  setting->btnSound = toggle(200, "SOUND", setting->imgSound);
  setting->btnVibration = toggle(60, "VIBRATION", setting->imgVibro);
  setting->btnColourSafe = toggle(-80, "SAFE COLOURS", setting->imgColourSafe);
  setting->btnReduceMotion = toggle(-220, "LESS MOTION", setting->imgReduceMotion);
  UiBuild::Label(e, root, {-170, -360}, {420, 110}, "TEXT SIZE", 56)->alignment = engine::TextAnchor::MiddleLeft;
  engine::ui::Button* size = UiBuild::Button(e, root, {230, -360}, {260, 120}, "100%", Color::Bytes(100, 110, 150));
  setting->btnTextSize = Ref<engine::ui::Button>(size);
  setting->txtTextSize = Ref<engine::ui::Text>(size->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
  setting->btnRateUs = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -500}, {460, 120}, "RATE US", Color::Bytes(255, 176, 40)));
  setting->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {360, 550}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  setting->gameObject()->SetActive(false);
  return setting;
}
