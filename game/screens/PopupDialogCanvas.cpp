/*
 * Shows one message at a time, either as text or as the no-internet group, and hides on the close
 * button. isShow records whether the dialog is up, which also decides if hiding makes a sound.
 * ShowAdStatus maps a failed rewarded video to a message key and goes through Show.
 */
#include "game/screens/PopupDialogCanvas.h"
#include "engine/ui/LocalizedText.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"

void PopupDialogCanvas::Awake() {
  Singleton<PopupDialogCanvas>::Awake();
  // A duplicate that the singleton base has marked for destruction must not wire its button or
  // hide anything.
  if (isDestroy()) return;
  Init();
  if (!isShow) Hide();
  if (engine::ui::Button* b = btnClose.Get()) b->onClick.AddListener([this] { Hide(); });
}

void PopupDialogCanvas::Show(std::string_view key) {
  if (key == kNoInternet) {
    if (auto* o = objText.Get()) o->SetActive(false);
    if (auto* o = objNoInternet.Get()) o->SetActive(true);
  } else {
    if (auto* o = objText.Get()) o->SetActive(true);
    if (auto* o = objNoInternet.Get()) o->SetActive(false);
    if (auto* t = text.Get()) engine::ui::LocalizedText::Set(t, key);
  }
  isShow = true;
  gameObject()->SetActive(true);
  // The last sibling draws on top, so the dialog covers popups opened earlier under the same
  // parent.
  transform()->SetAsLastSibling();
}

void PopupDialogCanvas::Hide() {
  gameObject()->SetActive(false);
  bool wasShown = isShow;
  isShow = false;
  // The creation hook hides the dialog without a press; only a close plays the sound.
  if (wasShown)
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->PlaySoundButton();
}

void PopupDialogCanvas::ShowAdStatus(engine::Engine& e, RewardAdStatus status) {
  const char* text = status == RewardAdStatus::NoVideoNoInterstitialReward ? kNoVideo : status == RewardAdStatus::NoInternet ? kNoInternet : nullptr;
  // Leaving before Instance keeps a status without a message from creating the dialog.
  if (!text) return;
  if (PopupDialogCanvas* dialog = Instance(e)) dialog->Show(text);
}
