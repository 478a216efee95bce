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

// The switches, each with its on and off look, the text size, the language and the rate button.
UISetting* SettingLayout::Build(engine::Engine& e, engine::Transform* canvas) {
  auto* setting = UiScreen::Popup<UISetting>(e, canvas, "UISetting");
  engine::Transform* root = setting->transform();
  UiBuild::SolidPanel(e, root, {0, -70}, {860, 1380}, "Panel");
  UiBuild::Label(e, root, {0, 500}, {700, 120}, UiBuild::Key("settings.title"), 76);
  auto toggle = [&](float y, const char* name, std::array<Ref<engine::GameObject>, 2>& looks) {
    UiBuild::Label(e, root, {-170, y}, {420, 110}, UiBuild::Key(name), 56)->alignment = engine::TextAnchor::MiddleLeft;
    engine::ui::Button* b = UiBuild::Button(e, root, {230, y}, {260, 120}, "", Color::Bytes(90, 200, 90));
    looks[0] = Ref<engine::GameObject>(UiBuild::Label(e, b->transform(), {0, 0}, {240, 110}, UiBuild::Key("settings.on"), 54)->gameObject());
    engine::ui::Image* off = UiBuild::Image(e, b->transform(), {0, 0}, {260, 120}, Color::Bytes(120, 120, 140), "Off");
    off->raycastTarget = false;
    UiBuild::Label(e, off->transform(), {0, 0}, {240, 110}, UiBuild::Key("settings.off"), 54);
    looks[1] = Ref<engine::GameObject>(off->gameObject());
    return Ref<engine::ui::Button>(b);
  };
  setting->btnMusic = toggle(340, "settings.music", setting->imgMusic);
  setting->btnSound = toggle(200, "settings.sound", setting->imgSound);
  setting->btnVibration = toggle(60, "settings.vibration", setting->imgVibro);
  setting->btnColourSafe = toggle(-80, "settings.safe_colours", setting->imgColourSafe);
  setting->btnReduceMotion = toggle(-220, "settings.less_motion", setting->imgReduceMotion);
  UiBuild::Label(e, root, {-170, -360}, {420, 110}, UiBuild::Key("settings.text_size"), 56)->alignment = engine::TextAnchor::MiddleLeft;
  engine::ui::Button* size = UiBuild::Button(e, root, {230, -360}, {260, 120}, "100%", Color::Bytes(100, 110, 150));
  setting->btnTextSize = Ref<engine::ui::Button>(size);
  setting->txtTextSize = Ref<engine::ui::Text>(size->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
  // The language row is made when the panel first opens: objects made before a level would
  // shift the instance ids its effects seed from, and every screen drawn until then stays as
  // it was before the row existed.
  setting->buildLanguageRow = [&e](UISetting& s) {
    engine::Transform* panel = s.transform();
    UiBuild::Label(e, panel, {-170, -500}, {420, 110}, UiBuild::Key("settings.language"), 56)->alignment = engine::TextAnchor::MiddleLeft;
    engine::ui::Button* language =
        UiBuild::Button(e, panel, {230, -500}, {260, 120}, UiBuild::Key("settings.language_system"), Color::Bytes(100, 110, 150));
    s.btnLanguage = Ref<engine::ui::Button>(language);
    s.txtLanguage = Ref<engine::ui::Text>(language->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
    // A language's own name may be long ("PORTUGUÊS"): it shrinks to fit the button.
    s.txtLanguage->resizeTextForBestFit = true;
    s.txtLanguage->resizeTextMinSize = 24;
    s.txtLanguage->resizeTextMaxSize = s.txtLanguage->fontSize;
  };
  setting->btnRateUs =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -640}, {460, 120}, UiBuild::Key("settings.rate_us"), Color::Bytes(255, 176, 40)));
  setting->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {360, 550}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  setting->gameObject()->SetActive(false);
  return setting;
}
