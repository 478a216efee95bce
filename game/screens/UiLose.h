#pragma once
// The lose screen: retry the level, or for 10 s skip it for a rewarded video.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/screens/UICanvas.h"

namespace engine {
namespace ui {
class Button;
}
namespace ui {
class Image;
}
namespace ui {
class Text;
}
}  // namespace engine

// It acts once per showing, and only while shown: a retry, or one paid skip (a duplicate or
// late reward skips nothing more).
class UiLose : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnRetry, btnSkipLevel;
  engine::Ref<engine::ui::Image> imgSkipLevelBg;
  engine::Ref<engine::ui::Text> txtCause;  // why the run ended, in a short line

  // The key of the line for what took the last monster.
  static const char* CauseText(int loss);

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void OnClickBtnRetry();
  void OnClickBtnRevive();
  void OnReward(int x);

 private:
  engine::Tween tween;
  bool acted_ = false;
};
