/*
 * Assembles the lose screen from UiBuild parts and stores the ones that change or take presses in
 * UiLose's fields. The finished screen is switched off and handed to the controller through
 * ui.UiLose. Presses are not wired here.
 */
#include "game/screens/LoseLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"

using engine::Color;
using engine::Ref;

void LoseLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* lose = UiScreen::Add<UiLose>(e, canvas, "UiLose", Color(0.2f, 0, 0, 0.7f));
  engine::Transform* root = lose->transform();
  UiBuild::Label(e, root, {0, 600}, {900, 160}, UiBuild::Key("lose.title"), 90);
  // Starts empty, as the cause differs from loss to loss; the text is reached through txtCause.
  lose->txtCause = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 470}, {960, 90}, "", 44));
  lose->btnSkipLevel = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -150}, {560, 160}, UiBuild::Key("lose.skip"), Color::Bytes(90, 200, 90)));
  // The timer strip is a child of the skip button and moves and hides with it. The button reaches
  // 80 below its centre and the strip starts at 85, which leaves a gap of 5.
  engine::ui::Image* fill = UiBuild::Image(e, lose->btnSkipLevel->transform(), {0, -95}, {560, 20}, Color::White(), "Timer");
  // A filled image is cut off by its fill amount, so the timer can run down without resizing the
  // strip.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  lose->imgSkipLevelBg = Ref<engine::ui::Image>(fill);
  lose->btnRetry = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -420}, {560, 130}, UiBuild::Key("lose.retry"), Color::Bytes(120, 120, 140)));
  lose->gameObject()->SetActive(false);
  ui.UiLose = Ref<UiLose>(lose);
}
