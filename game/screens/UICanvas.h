#pragma once
// The screen base: one show/hide rule for every screen and popup, one-shot callbacks for the
// next opening and closing, and the back operation.
//
// Show(true) brings the screen to the front of its siblings (isAutoSetSortingLayer),
// activates it and runs the most recently pushed open callback, if any. Show(false) runs the
// most recently pushed close callback, then deactivates the object (or destroys it when
// isDisableWhenClosed is false and isDestroyWhenClosed true). Showing a shown screen only
// brings it to the front; hiding a hidden one does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vocab/Enums.h"

struct DataShopSkin;
struct RewardEndGame;

namespace engine {
namespace ui {
class RectTransform;
}
}  // namespace engine

class UICanvas : public engine::Behaviour {
 public:
  bool isDestroyWhenClosed = false;
  bool isDisableWhenClosed = true;
  bool isAutoSetSortingLayer = true;

  virtual void Show(bool isShown, bool isHideMain);
  // Hides the screen through Show and refreshes the lobby's upgrade panel.
  virtual void OnBackPressed();
  bool IsShow() const { return isShow; }
  // The screen controller opens the screens above it through these: what a screen fills in
  // once shown (the daily gift, the time travel offer), with the prize it shows (the reward
  // popup, the chest room); and the catalogue a shop sells from. A screen that has none of
  // these ignores them.
  virtual void Fill() {}
  virtual void FillPrize(const RewardEndGame&, TypeDialogReward) {}
  virtual const DataShopSkin* Catalogue() const { return nullptr; }
  // A null callback is ignored.
  void SetActionOpen(std::function<void()> action);
  void SetActionClose(std::function<void()> action);

 protected:
  engine::ui::RectTransform* Rect();
  bool isShow = false;

 private:
  engine::ui::RectTransform* _rect = nullptr;
  std::unique_ptr<std::vector<std::function<void()>>> _actionOpen;
  std::unique_ptr<std::vector<std::function<void()>>> _actionClose;
};
