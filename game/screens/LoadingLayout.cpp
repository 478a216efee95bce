/*
 * Builds the dark cover with its centred label, switches it off and leaves its object in
 * ui.Loading for the controller to show.
 */
#include "game/screens/LoadingLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void LoadingLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  engine::ui::Image* loading = UiBuild::Image(e, canvas, {0, 0}, {1080, 1920}, Color::Bytes(20, 22, 36), "Loading");
  // Fits the cover to its parent, so a canvas of another shape than 1080 by 1920 is filled too.
  loading->rectTransform()->StretchToParent();
  UiBuild::Label(e, loading->transform(), {0, 0}, {800, 120}, UiBuild::Key("loading"), 64);
  loading->gameObject()->SetActive(false);
  ui.Loading = Ref<engine::GameObject>(loading->gameObject());
}
