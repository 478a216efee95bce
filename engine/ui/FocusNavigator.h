#pragma once
// Keyboard and pad focus over the UI: which button Enter or a pad's A would press, moved by
// direction (arrows, d-pad) or in reading order (Tab), and shown by a ring around it. Only a
// button the pointer could press is a candidate: active, interactable and not covered by
// another raycast target at its centre, so a popup takes the focus from the screen under it.
// The ring shows from the first navigation until the pointer is pressed again. Buttons in a
// PagedScrollView's pages are reached page by page: moving past the last button of a page
// (sideways or in reading order) turns the page, and Page turns it directly.
// What calls Move, Next and Submit (which keys) is the game's choice.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Button;
class PagedScrollView;
class UiSystem;

class FocusNavigator {
 public:
  FocusNavigator(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

  // The focused button while the ring shows, else null.
  Button* focused() const;
  bool visible() const { return visible_; }
  // Towards `direction` (screen axes, y up) from the focused button; the first button in
  // reading order when nothing is focused. True when the focus is on a button afterwards.
  bool Move(Vector2 direction);
  // The next (or previous) button in reading order: rows from the top, each left to right.
  bool Next(bool backwards = false);
  // Turns the paged view that holds the focus (else the first one on screen) by `delta` pages
  // and focuses the first button of the page it shows; false when there is no page that way.
  bool Page(int delta);
  // Presses the focused button; false when there is none to press.
  bool Submit();
  void Focus(Button* b);
  // The ring goes (a pointer press); the focus comes back with the next navigation.
  void Hide();
  // Every frame: the ring follows its button; when the button goes or is covered, the focus
  // moves to the first reachable button (the screen now in front), or the ring goes.
  void Update();

  // The buttons the focus can reach now, in reading order.
  const std::vector<Button*>& Reachable();
  // Screen centre of a button.
  static Vector2 Centre(Button* b);

 private:
  void ShowRing();
  // The paged view whose pages hold `b`, or null.
  static PagedScrollView* ViewOf(Button* b);
  // Turns `view` by `delta` pages and focuses a button of the new page: the one nearest the
  // side the focus came in from, at the height of `from`, when given; else the first in
  // reading order (the last with `last`). False when there is no page that way.
  bool TurnPage(PagedScrollView* view, int delta, const Vector2* from, bool last = false);
  Engine& engine_;
  UiSystem& ui_;
  Ref<Button> focused_;
  bool visible_ = false;
  Ref<GameObject> ring_;
  SpriteRef ringSprite_;
  std::vector<Button*> reachable_;
  std::vector<Button*> all_;
};

}  // namespace engine::ui
