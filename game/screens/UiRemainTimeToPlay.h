#pragma once
// A countdown label ("mm:ss"). In its last five seconds every change of the shown text turns it
// red with a scale punch and the over-time sound.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UiRemainTimeToPlay : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> txtTime;
  engine::Ref<engine::ui::Image> imgTimeRunner;
  float timeRemain = 0.0f;

  // Shows `time` seconds (below 0 reads 0), rounded to whole seconds.
  void SetLayout(float time);
  void ActiveUI(bool isActive);
  int lastSecondsEffects() const { return effects_; }

 private:
  int effects_ = 0;
};
