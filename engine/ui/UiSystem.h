#pragma once
// Lays out every canvas, hit-tests the pointer and routes it to UI controls, and keeps the
// draw list that the UI renderer consumes. Runs right after input is sampled, so that
// gameplay's Update already knows whether the UI took the pointer.
//
// Pointer rules (touch 0 / the mouse): the topmost raycast target under the pointer takes
// the press; a press that starts on a raycast target belongs to the UI until it is released
// (PointerOwnedByUI, also on the release frame) and gameplay must ignore it; moving a
// pressed pointer by dragThreshold pixels hands it to the nearest drag handler (a scroll
// view) and cancels the click.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Rect.h"

namespace engine {
class Component;
class Engine;
class GameObject;
class WorldText;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine), focus_(engine, *this) {}
  ~UiSystem() override;
  int order() const override { return -100; }

  float dragThreshold = 10.0f;  // screen pixels
  // The player's text size: labels are drawn up to this much larger where their rectangle
  // has room, and never smaller than asked, so a larger size wraps or stops growing rather
  // than run into its neighbours.
  float textScale = 1.0f;

  // True from a press that began on the UI until (and including) the frame it is released.
  bool PointerOwnedByUI() const { return owned_; }
  // True when a raycast target is under the pointer this frame (found when first asked).
  bool IsPointerOverUI();

  // The topmost raycast target under a screen point, or null.
  Graphic* Raycast(Vector2 screenPoint);
  // The control a press at this point would go to (the nearest press handler above the
  // topmost raycast target), or null.
  Component* PressTargetAt(Vector2 screenPoint);

  // Keyboard and pad focus; a pointer press hides its ring.
  FocusNavigator& focus() { return focus_; }

  struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1.0f;        // product of the canvas groups above
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                 // screen pixels, when clipped
  };
  // Lays out every canvas and lists its graphics in drawing order (valid until the next call
  // or any change to the hierarchy).
  const std::vector<DrawItem>& BuildDrawList();
  void UpdateLayout();

  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  // Live root canvases by sorting order (valid until the next call).
  const std::vector<Canvas*>& RootCanvases();

  // World texts draw while active and enabled (WorldText registers itself).
  void RegisterWorldText(WorldText* t);
  void UnregisterWorldText(WorldText* t);
  const std::vector<WorldText*>& worldTexts();

  void InputSampled() override;
  // Lays out the canvases; when a RenderSystem exists, makes sure the UI passes are added
  // to it (world texts after the scene, then canvases on top).
  void Render() override;

 private:
  struct HandlerRef {
    Ref<Component> component;
    PointerHandler* Get() const;
  };
  void Collect(GameObject* go, Canvas* canvas, float alpha, bool blocks, bool clipped, Rect clip, bool root);
  const std::vector<DrawItem>& CollectDrawList(bool layOut);
  static HandlerRef FindHandler(GameObject* from, bool drag);

  void RegisterPasses();
  void WarmGlyphs();
  bool glyphsWarmed_ = false;
  uint32_t warmedStrings_ = 0;

  Engine& engine_;
  FocusNavigator focus_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<WorldText>> worldTextRefs_;
  std::vector<WorldText*> worldTexts_;
  // Shared with the passes, which may outlive this system inside the RenderSystem.
  struct PassLink;
  std::shared_ptr<PassLink> link_;
  const void* passesFor_ = nullptr;
  // Render() laid the canvases out and nothing has run since: the canvas pass, in the same
  // render phase right after it, need not lay them out again.
  bool laidOutForPasses_ = false;
  std::vector<DrawItem> drawList_;
  std::vector<Canvas*> roots_;

  Ref<Graphic> over_;
  bool overKnown_ = false;  // over_ is this frame's
  bool owned_ = false;
  bool releasedLastFrame_ = false;
  bool dragging_ = false;
  HandlerRef press_;
  HandlerRef drag_;
  Vector2 pressPos_{0, 0};
  Vector2 lastPos_{0, 0};
};

}  // namespace engine::ui
