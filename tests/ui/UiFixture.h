/*
 * Gives each UI test a canvas and builds elements in layers: a rectangle, an image on it, then a
 * button on that image's object. Elements are placed in canvas units but the pointer works in
 * screen pixels, and ScreenOf converts between them. Input set on the world is acted on when a
 * frame is stepped.
 */
#pragma once
// A world with one overlay canvas and helpers that build UI elements under it.
#include "support/EngineFixture.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace hdtest {

class UiFixture : public EngineFixture {
 protected:
  // The base fixture goes first, because MakeCanvas needs the world.
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = MakeCanvas("Canvas", 0);
  }

  engine::ui::Canvas* MakeCanvas(const char* name, int order) {
    engine::GameObject* go = world->CreateGameObject(name);
    auto* c = go->AddComponent<engine::ui::Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // Anchors and pivot stay at the centre by default, so {0, 0} is the middle of the parent and the
  // size delta is the actual size.
  engine::ui::RectTransform* MakeRect(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const char* name = "Element") {
    engine::GameObject* go = world->CreateGameObject(name, parent);
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  engine::ui::Image* MakeImage(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, const char* name = "Image") {
    return MakeRect(parent, pos, size, name)->gameObject()->AddComponent<engine::ui::Image>();
  }
  // The listener keeps the pointer, so the counter must outlive any click on the button. Null adds
  // no listener.
  engine::ui::Button* MakeButton(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, int* clicks, const char* name = "Button") {
    engine::ui::Image* img = MakeImage(parent, pos, size, name);
    auto* b = img->gameObject()->AddComponent<engine::ui::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  engine::Transform* root() { return canvas->transform(); }
  engine::ui::UiSystem& ui() { return world->GetSystem<engine::ui::UiSystem>(); }
  // Screen pixels of a canvas point (canvas origin at the screen centre).
  engine::Vector2 ScreenOf(engine::Vector2 canvasPoint) {
    // On a 540 x 960 screen the scale is 0.5, so {100, -50} becomes {320, 455}. The result goes
    // stale when the screen is resized.
    float k = canvas->scaleFactor();
    return {world->screen().width * 0.5f + canvasPoint.x * k, world->screen().height * 0.5f + canvasPoint.y * k};
  }
  // Press and release each get a frame of their own; set together, the release would replace the
  // press before the UI saw it.
  void Tap(engine::Vector2 screen) {
    world->input().SetPointer(screen, true);
    Step();
    world->input().SetPointer(screen, false);
    Step();
  }

  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace hdtest
