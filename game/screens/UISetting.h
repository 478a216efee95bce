#pragma once
#include "game/services/TolvarConfig.h"
// The settings panel: music, sound and vibration switches (stored "MusicSetting",
// "SoundSetting", "VibrationSetting"; 1 is on, anything else off) and the rate button. A
// toggle stores the new value, then applies it. Each switch shows look 0 when on, look 1 off.
// Two more for the eyes, both off at first: the colour-blind-safe palette for the gates
// ("ColourSafeSetting", applied to the gates standing now) and reduced motion
// ("ReduceMotionSetting", read by whatever moves the view for effect); and the text size,
// 100, 125 or 150 % ("TextSizeSetting"), stepped by its button and applied at once. The
// language ("LanguageSetting": "system", the default, or a code) steps through the string
// tables' languages and re-writes every screen at once.
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UISetting : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnMusic, btnSound, btnRateUs, btnVibration, btnClose, btnColourSafe, btnReduceMotion, btnTextSize, btnLanguage;
  engine::Ref<engine::ui::Text> txtTextSize, txtLanguage;
  // Makes btnLanguage and txtLanguage (the layout's, run once at the first open).
  std::function<void(UISetting&)> buildLanguageRow;
  std::array<engine::Ref<engine::GameObject>, 2> imgMusic, imgSound, imgVibro, imgColourSafe, imgReduceMotion;
  static constexpr const char* kStorePage = TolvarConfig::OPEN_LINK_RATE.data();

  void Start() override;
  // Shown over a run, the run holds still until it closes.
  void Show(bool isShown, bool isHideMain) override;
  void Open();
  void Close();
  void RestoreSettings();
  void ToggleMusic();
  void ToggleSound();
  void ToggleVibration();
  void ToggleColourSafe();
  void ToggleReduceMotion();
  // 100 → 125 → 150 → 100 %.
  void StepTextSize();
  // The stored text size onto the UI (at start-up and after a change).
  static void ApplyTextSize(engine::Engine& e, int percent);
  // "system" → English → the others → "system", stored and applied.
  void StepLanguage();
  // The language row, made if it is not yet.
  void EnsureLanguageRow();
  void Rate();
};
