#pragma once
// The splash bar: timed, not tied to loading. The fill runs to 0.9 over timeLoading with an
// out-quint ease, then to 1 over 0.1 s while the splash fades out over 0.2 s; the splash's
// object is then destroyed. The manager itself stays, kept across scene changes.
//
// The bar's clock is the real one: an app-open ad that suspends the game does not stop it,
// so the splash has run its time (or most of it) when the ad closes, and the player waits for
// the longer of the two, not for both in turn.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
namespace ui {
class CanvasGroup;
}
namespace ui {
class Image;
}
}  // namespace engine

class LoadingStartManager : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::ui::Image> imgLoading;
  float timeLoading = 5.0f;
  std::shared_ptr<engine::AsyncOperation> loadSceneAsync;

  void Start() override;
  void Update() override;
  // True until the splash has faded out and gone.
  bool splashShown() const;

 private:
  void LoadMasterLevel();
  void Fade();
  double startedAt_ = 0.0;  // real seconds
  float fillFrom_ = 0.0f;
  bool running_ = false;
};
