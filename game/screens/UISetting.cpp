/*
 * Keeps the panel's switches, text size and language in step with the stored player data. Each
 * setting handler reads the stored value, works out the next one, stores it and passes it on to
 * whatever it affects, so the panel needs no copy of its own. Open builds the language row if
 * needed, shows the panel and redraws it from storage, and Show also tells RunPause whether the
 * panel covers a run. Without player data the handlers change no setting.
 */
#include "game/screens/UISetting.h"

#include "engine/platform/UrlOpener.h"
#include "game/crowd/ScreenShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/lang/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/DoorShared.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
#include "game/kit/RunPause.h"
#include "game/screens/GameLanguage.h"

namespace {
// Null without a game context, so callers check the result before using it.
PlayerDataManager* Data() {
  GameContext* gm = GameContext::Current();
  return gm ? gm->GetPlayerDataManager() : nullptr;
}
// A language by its own name, the same in every language; the system's choice in the words of
// the language in use.
void ShowLanguage(engine::Engine& e, engine::ui::Text* t, const std::string& choice) {
  // The text is null until the language row has been built, yet RestoreSettings calls this either
  // way.
  if (!t) return;
  // A stored code that has no string table ends up with the same label as the system choice.
  const engine::StringTable* table = choice == GameLanguage::kSystem ? nullptr : e.GetSystem<engine::Strings>().Table(choice);
  if (table)
    t->SetText(table->name());
  else
    engine::ui::LocalizedText::Set(t, "settings.language_system");
}
// Always flips the two looks as a pair; a slot that is not set is skipped.
void Look(const std::array<engine::Ref<engine::GameObject>, 2>& looks, bool on) {
  if (auto* o = looks[0].Get()) o->SetActive(on);
  if (auto* o = looks[1].Get()) o->SetActive(!on);
}
}  // namespace

// The language button is not wired here because it may not exist yet; EnsureLanguageRow adds its
// listener when it builds the row.
void UISetting::Start() {
  if (auto* b = btnMusic.Get()) b->onClick.AddListener([this] { ToggleMusic(); });
  if (auto* b = btnSound.Get()) b->onClick.AddListener([this] { ToggleSound(); });
  if (auto* b = btnVibration.Get()) b->onClick.AddListener([this] { ToggleVibration(); });
  if (auto* b = btnRateUs.Get()) b->onClick.AddListener([this] { Rate(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { Close(); });
  if (auto* b = btnColourSafe.Get()) b->onClick.AddListener([this] { ToggleColourSafe(); });
  if (auto* b = btnReduceMotion.Get()) b->onClick.AddListener([this] { ToggleReduceMotion(); });
  if (auto* b = btnTextSize.Get()) b->onClick.AddListener([this] { StepTextSize(); });
  RestoreSettings();
}

void UISetting::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  // Settings is a cover of its own, apart from the PausePanel one that UIPause reports, so closing
  // settings opened from the pause panel withdraws only this one.
  if (GameContext* gm = GameContext::Current()) gm->runPause().SetCovered(RunPause::Cover::Settings, isShown, gm->InRun());
}

void UISetting::Open() {
  EnsureLanguageRow();
  Show(true, false);
  // Read again at each opening, so a value changed elsewhere since the last one is shown
  // correctly.
  RestoreSettings();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UISetting::Close() {
  Show(false, false);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

// Only redraws the panel: nothing is stored, and neither sound, vibration nor text size is applied
// from here.
void UISetting::RestoreSettings() {
  PlayerDataManager* data = Data();
  if (!data) return;
  Look(imgMusic, data->GetMusicSetting());
  Look(imgSound, data->GetSoundSetting());
  Look(imgVibro, data->GetVibrationSetting());
  Look(imgColourSafe, data->GetColourSafeSetting());
  Look(imgReduceMotion, data->GetReduceMotionSetting());
  if (auto* t = txtTextSize.Get()) t->SetText(std::to_string(data->GetTextSizeSetting()) + "%");
  ShowLanguage(engine(), txtLanguage.Get(), data->GetLanguageSetting());
}

void UISetting::ToggleMusic() {
  PlayerDataManager* data = Data();
  if (!data) return;
  // The new value comes from storage, not from the look on screen; with music stored as on, this
  // gives false and look 1 appears.
  const bool on = !data->GetMusicSetting();
  Look(imgMusic, on);
  data->SetMusicSetting(on);
  SoundManager* s = SoundManager::Instance(engine());
  // The click is requested before the manager is told of the new music setting.
  if (s) s->PlaySoundButton();
  if (s) s->SettingMusic(on);
}

void UISetting::ToggleSound() {
  PlayerDataManager* data = Data();
  if (!data) return;
  const bool on = !data->GetSoundSetting();
  Look(imgSound, on);
  data->SetSoundSetting(on);
  SoundManager* s = SoundManager::Instance(engine());
  // Requested before SettingFxSound, while the manager has not yet been told to switch effects on
  // or off.
  if (s) s->PlaySoundButton();
  if (s) s->SettingFxSound(on);
}

void UISetting::ToggleVibration() {
  PlayerDataManager* data = Data();
  if (!data) return;
  const bool on = !data->GetVibrationSetting();
  Look(imgVibro, on);
  data->SetVibrationSetting(on);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  // The game context takes the new value directly, so vibration changes without waiting for the
  // settings to be read again.
  if (GameContext* gm = GameContext::Current()) gm->SetVibration(on);
}

void UISetting::Rate() {
  // Through the platform's opener: the desktop maps the store link to the store's web page.
  if (auto* opener = engine().Service<engine::UrlOpener>())
    opener->Open(kStorePage);
  else
    engine::Log::Warning(std::string("Rate: nothing opens ") + kStorePage);
  // Plays whether or not an opener was found.
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UISetting::ToggleColourSafe() {
  PlayerDataManager* data = Data();
  if (!data) return;
  const bool on = !data->GetColourSafeSetting();
  Look(imgColourSafe, on);
  data->SetColourSafeSetting(on);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  // Restyle is not handed the new value, so the setting is stored before this call.
  DoorShared::Restyle(engine());
}

void UISetting::ToggleReduceMotion() {
  PlayerDataManager* data = Data();
  if (!data) return;
  // True means reduced motion, the opposite sense of the flag ScreenShake takes: switching this on
  // passes false there.
  const bool on = !data->GetReduceMotionSetting();
  Look(imgReduceMotion, on);
  data->SetReduceMotionSetting(on);
  // Less motion means no screen shake.
  ScreenShake::SetEnabled(engine(), !on);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UISetting::StepTextSize() {
  PlayerDataManager* data = Data();
  if (!data) return;
  const int now = data->GetTextSizeSetting();
  // Any stored value other than 100 or 125 goes to 100, so 150 wraps round and an odd value such
  // as 110 returns to the cycle.
  const int next = now == 100 ? 125 : now == 125 ? 150 : 100;
  data->SetTextSizeSetting(next);
  ApplyTextSize(engine(), next);
  if (auto* t = txtTextSize.Get()) t->SetText(std::to_string(next) + "%");
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UISetting::EnsureLanguageRow() {
  // btnLanguage doubles as the mark that the row exists: once the builder has set it, later calls
  // return here, so the row and its listener are not added twice.
  if (btnLanguage || !buildLanguageRow) return;
  buildLanguageRow(*this);
  // Has to follow the builder, which is what fills btnLanguage.
  if (auto* b = btnLanguage.Get()) b->onClick.AddListener([this] { StepLanguage(); });
  if (PlayerDataManager* data = Data()) ShowLanguage(engine(), txtLanguage.Get(), data->GetLanguageSetting());
}

void UISetting::StepLanguage() {
  EnsureLanguageRow();
  PlayerDataManager* data = Data();
  if (!data) return;
  const std::string next = GameLanguage::Next(engine(), data->GetLanguageSetting());
  data->SetLanguageSetting(next);
  // Applied before the label is written, because the system choice is worded in the language in
  // use.
  GameLanguage::Apply(engine(), next);
  ShowLanguage(engine(), txtLanguage.Get(), next);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UISetting::ApplyTextSize(engine::Engine& e, int percent) {
  // The scale is a factor: 125 becomes 1.25. The cast comes before the division, since
  // whole-number division would turn 125 into 1.
  e.GetSystem<engine::ui::UiSystem>().textScale = static_cast<float>(percent) / 100.0f;
}
