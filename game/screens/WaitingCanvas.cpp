/*
 * Shows and hides the waiting overlay, with a single timer that hides it when its caller does not.
 */
#include "game/screens/WaitingCanvas.h"

#include "engine/core/Engine.h"
#include "engine/platform/TimerService.h"
#include "engine/ui/Text.h"

void WaitingCanvas::Awake() {
  Singleton<WaitingCanvas>::Awake();
  // The base Awake may have marked this instance for destruction; it must then set nothing up.
  if (isDestroy()) return;
  Init();
  if (!isShow) Hide();
}

void WaitingCanvas::OnDestroy() {
  // The timer's callback uses this object, so it is cancelled before teardown.
  timeOutDisposable.Dispose();
  Singleton<WaitingCanvas>::OnDestroy();
}

void WaitingCanvas::Show(std::string_view txt, std::function<void()> timeoutAction, float timeout) {
  isShow = true;
  timeOutDisposable.Dispose();
  if (auto* t = text.Get()) t->SetText(txt);
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  timeOutDisposable = engine().GetSystem<engine::TimerService>().Timeout(
      timeout,
      [this, action = std::move(timeoutAction)] {
        // Hidden before the action runs, so an action that calls Show again keeps its new overlay
        // and timer.
        Hide();
        if (action) action();
      },
      engine::TimeKind::Game, this);
}

void WaitingCanvas::Hide() {
  if (!gameObject()) return;
  gameObject()->SetActive(false);
  isShow = false;
  timeOutDisposable.Dispose();
}
