#pragma once
// The splash bar: timed, not tied to loading. The fill runs to 0.9 over timeLoading with an
// out-quint ease, then to 1 over 0.1 s while the splash fades out over 0.2 s; the splash's
// object is then destroyed. The manager itself stays, kept across scene changes.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
namespace ui { class CanvasGroup; }
namespace ui { class Image; }
}

class LoadingStartManager : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::ui::Image> imgLoading;
  float timeLoading = 5.0f;
  std::shared_ptr<engine::AsyncOperation> loadSceneAsync;

  void Start() override;
  // True until the splash has faded out and gone.
  bool splashShown() const;

 private:
  void LoadMasterLevel();
  void Fade();
};
