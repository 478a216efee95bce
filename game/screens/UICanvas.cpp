/*
 * Keeps the shown state in isShow and makes each change of it run at most one queued callback. The
 * callbacks are stacks: after pushing A and then B, the next opening runs B and the one after it
 * A.
 */
#include "game/screens/UICanvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/GameContext.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

engine::ui::RectTransform* UICanvas::Rect() {
  // Looked up on first use and cached; a failed lookup is tried again on the next call.
  if (!_rect) _rect = GetComponent<engine::ui::RectTransform>();
  return _rect;
}

void UICanvas::Show(bool isShown, bool) {
  // A repeated call leaves the queued callbacks untouched for the next real change.
  if (isShown == isShow) {
    if (isShow && isAutoSetSortingLayer) transform()->SetAsLastSibling();
    return;
  }
  isShow = isShown;
  if (isShown) {
    if (isAutoSetSortingLayer) transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    if (_actionOpen && !_actionOpen->empty()) {
      // Moved out and popped before the call, so the callback may push another one without
      // disturbing the vector under it.
      auto fn = std::move(_actionOpen->back());
      _actionOpen->pop_back();
      fn();
    }
    return;
  }
  if (_actionClose && !_actionClose->empty()) {
    auto fn = std::move(_actionClose->back());
    _actionClose->pop_back();
    fn();
  }
  // isDisableWhenClosed wins when both flags are set.
  if (isDisableWhenClosed)
    gameObject()->SetActive(false);
  else if (isDestroyWhenClosed)
    engine().Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void UICanvas::OnBackPressed() {
  Show(false, true);
  if (GameContext* gm = GameContext::Current())
    if (UiController* ui = gm->GetUiController())
      if (UiMainLobby* lobby = ui->UiMainLobby.Get())
        if (UIUpgrade* upgrade = lobby->GetComponent<UIUpgrade>()) upgrade->Init();
}

void UICanvas::SetActionOpen(std::function<void()> action) {
  if (!action) return;
  if (!_actionOpen) _actionOpen = std::make_unique<std::vector<std::function<void()>>>();
  _actionOpen->push_back(std::move(action));
}

void UICanvas::SetActionClose(std::function<void()> action) {
  if (!action) return;
  if (!_actionClose) _actionClose = std::make_unique<std::vector<std::function<void()>>>();
  _actionClose->push_back(std::move(action));
}
