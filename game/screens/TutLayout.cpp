/*
 * Creates the swipe hint and a steering rectangle lower on the canvas, both inactive, and hands
 * their objects to the controller.
 */
#include "game/screens/TutLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/screens/UITut.h"
#include "game/screens/UiController.h"

using engine::Ref;

void TutLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  engine::ui::Text* tut = UiBuild::Label(e, canvas, {0, -300}, {800, 100}, UiBuild::Key("tutorial.swipe"), 56);
  tut->gameObject()->AddComponent<UITut>();
  tut->gameObject()->SetActive(false);
  ui.UITut = Ref<engine::GameObject>(tut->gameObject());
  // A bare rectangle: nothing here gives it a picture or a component, and only its object is kept.
  engine::GameObject* stick = UiBuild::Rect(e, canvas, {0, -700}, {1080, 400}, "Movement")->gameObject();
  stick->SetActive(false);
  ui.ObjJoyStick = Ref<engine::GameObject>(stick);
}
