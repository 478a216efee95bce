#pragma once
// A popup whose background button closes it.
#include "engine/core/Ref.h"
#include "game/screens/UICanvas.h"

namespace engine {
namespace ui { class Button; }
}

class UICanvasPopup : public UICanvas {
 public:
  engine::Ref<engine::ui::Button> btnBG;

  void Awake() override;
  void OnClickBG() { Show(false, true); }
};
