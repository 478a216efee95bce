/*
 * Builds the splash in code: a canvas, a full-size panel with title and bar, and a separate object
 * whose LoadingStartManager receives the panel's group and the bar.
 */
#include "game/control/SplashLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/UiBuild.h"
#include "game/control/LoadingStartManager.h"

using engine::Color;
using engine::Ref;

void SplashLayout::Build(engine::Engine& e) {
  engine::GameObject* splashCanvas = e.CreateGameObject("SplashCanvas");
  splashCanvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 1000;
  engine::ui::Image* splash = UiBuild::Image(e, splashCanvas->transform(), {0, 0}, {1080, 1920}, Color::Bytes(30, 30, 60), "Splash");
  splash->rectTransform()->StretchToParent();
  // Sits on the panel that holds title and bars, so one alpha fades them all, and destroying its
  // object removes them together.
  auto* group = splash->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  UiBuild::Label(e, splash->transform(), {0, 300}, {900, 200}, UiBuild::Key("game.title"), 110);
  UiBuild::Image(e, splash->transform(), {0, -500}, {700, 40}, Color::Bytes(60, 60, 90), "BarBack");
  // Same place and size as BarBack and created after it, so the fill is drawn on top of the back.
  engine::ui::Image* bar = UiBuild::Image(e, splash->transform(), {0, -500}, {700, 40}, Color::Bytes(120, 220, 120), "Bar");
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.0f);
  // Kept outside the splash canvas, so that destroying the splash leaves the manager alive. Both
  // references below must be set before its Start runs, because Start begins the fade at once when
  // it finds no bar.
  auto* splashManager = e.CreateGameObject("LoadingStartManager")->AddComponent<LoadingStartManager>();
  splashManager->group = Ref<engine::ui::CanvasGroup>(group);
  splashManager->imgLoading = Ref<engine::ui::Image>(bar);
}
