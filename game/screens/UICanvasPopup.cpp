/*
 * Wires the background button, if one is set, to close the popup.
 */
#include "game/screens/UICanvasPopup.h"

#include "engine/ui/Button.h"

void UICanvasPopup::Awake() {
  if (engine::ui::Button* bg = btnBG.Get()) bg->onClick.AddListener([this] { OnClickBG(); });
}
