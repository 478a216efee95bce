#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct Box {
  Vector2 lo, hi;
  Vector2 centre() const { return (lo + hi) * 0.5f; }
};

Box BoxOf(Button* b) {
  auto* rt = b->gameObject()->GetComponent<RectTransform>();
  if (!rt) return {};
  Vector3 c[4];
  rt->GetWorldCorners(c);
  Vector2 lo{c[0]}, hi{c[0]};
  for (const Vector3& p : c) lo = glm::min(lo, Vector2(p)), hi = glm::max(hi, Vector2(p));
  return {lo, hi};
}

bool Usable(Button* b) { return b && b->isActiveAndEnabled() && b->IsInteractable() && !b->gameObject()->pendingDestroy(); }

}  // namespace

Vector2 FocusNavigator::Centre(Button* b) { return BoxOf(b).centre(); }

PagedScrollView* FocusNavigator::ViewOf(Button* b) {
  if (!b) return nullptr;
  for (Transform* t = b->transform()->parent(); t; t = t->parent())
    if (auto* view = t->gameObject()->GetComponent<PagedScrollView>()) {
      // Only what lies in its pages; the view's own frame and what sits beside them do not turn.
      RectTransform* content = view->content.Get();
      for (Transform* u = b->transform(); content && u; u = u->parent())
        if (u == content->transform()) return view;
      return nullptr;
    }
  return nullptr;
}

bool FocusNavigator::TurnPage(PagedScrollView* view, int delta, const Vector2* from, bool last) {
  const int to = view->currentPage() + delta;
  if (delta == 0 || to < 0 || to >= view->pageCount()) return false;
  view->GoToPage(to, false);
  Button* best = nullptr;
  float bestScore = 0.0f;
  const auto& list = Reachable();
  for (size_t i = 0; i < list.size(); ++i) {
    Button* b = list[i];
    if (ViewOf(b) != view) continue;
    float score = 0.0f;
    if (from) {
      const Vector2 c = Centre(b);
      score = (delta > 0 ? c.x : -c.x) + 2.0f * std::fabs(c.y - from->y);
    } else {
      score = last ? -static_cast<float>(i) : static_cast<float>(i);
    }
    if (!best || score < bestScore) best = b, bestScore = score;
  }
  // A page with nothing to press still shows; the focus stays where it was.
  if (best) Focus(best);
  return true;
}

bool FocusNavigator::Page(int delta) {
  PagedScrollView* view = ViewOf(focused_.Get());
  if (!view || !visible_)
    for (Button* b : Reachable())
      if ((view = ViewOf(b))) break;
  return view && TurnPage(view, delta, nullptr);
}

Button* FocusNavigator::focused() const { return visible_ ? focused_.Get() : nullptr; }

const std::vector<Button*>& FocusNavigator::Reachable() {
  reachable_.clear();
  all_.clear();
  for (const auto& item : ui_.BuildDrawList())
    if (auto* b = item.graphic->gameObject()->GetComponent<Button>(); Usable(b) && std::find(all_.begin(), all_.end(), b) == all_.end())
      all_.push_back(b);
  // Covered buttons (a screen under a popup) are left out: the pointer could not press them.
  for (Button* b : all_)
    if (ui_.PressTargetAt(Centre(b)) == b) reachable_.push_back(b);
  // Reading order: a button belongs to the row of the one above it when their centres are
  // within half the smaller height of each other.
  std::sort(reachable_.begin(), reachable_.end(), [](Button* a, Button* b) { return Centre(a).y > Centre(b).y; });
  size_t rowStart = 0;
  for (size_t i = 1; i <= reachable_.size(); ++i) {
    bool newRow = i == reachable_.size();
    if (!newRow) {
      const Box first = BoxOf(reachable_[rowStart]), here = BoxOf(reachable_[i]);
      const float h = std::min(first.hi.y - first.lo.y, here.hi.y - here.lo.y);
      newRow = std::fabs(first.centre().y - here.centre().y) > 0.5f * h;
    }
    if (newRow) {
      std::sort(reachable_.begin() + static_cast<long>(rowStart), reachable_.begin() + static_cast<long>(i),
                [](Button* a, Button* b) { return Centre(a).x < Centre(b).x; });
      rowStart = i;
    }
  }
  return reachable_;
}

bool FocusNavigator::Move(Vector2 direction) {
  const auto& list = Reachable();
  if (list.empty()) return Hide(), false;
  Button* from = focused_.Get();
  const bool fromReachable = std::find(list.begin(), list.end(), from) != list.end();
  // The first key only shows where the focus is.
  if (!fromReachable || !visible_) {
    Focus(fromReachable ? from : list.front());
    return true;
  }
  const Vector2 d = glm::normalize(direction);
  const Box source = BoxOf(from);
  const Vector2 here = source.centre();
  // Buttons in the beam (overlapping the focused one across the direction) come first; then
  // straight ahead beats nearer but off to the side.
  const Vector2 side{std::fabs(d.y), std::fabs(d.x)};
  Button* best = nullptr;
  bool bestInBeam = false;
  float bestScore = 0.0f;
  for (Button* b : list) {
    if (b == from) continue;
    const Box box = BoxOf(b);
    const Vector2 v = box.centre() - here;
    const float along = glm::dot(v, d);
    if (along <= 1.0f) continue;
    const float lo = glm::dot(box.lo, side), hi = glm::dot(box.hi, side);
    const float slo = glm::dot(source.lo, side), shi = glm::dot(source.hi, side);
    const bool inBeam = lo < shi && hi > slo;
    const float across = std::fabs(v.x * d.y - v.y * d.x);
    const float score = along + 2.0f * across;
    if (!best || (inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) best = b, bestInBeam = inBeam, bestScore = score;
  }
  // Past the edge of a page (nothing further that way in its view): the next page, if any.
  if (PagedScrollView* view = ViewOf(from);
      view && std::fabs(d.x) > std::fabs(d.y) && (!best || ViewOf(best) != view) && TurnPage(view, d.x > 0 ? 1 : -1, &here))
    return true;
  if (best) Focus(best);
  return true;
}

bool FocusNavigator::Next(bool backwards) {
  const auto& list = Reachable();
  if (list.empty()) return Hide(), false;
  auto at = std::find(list.begin(), list.end(), focused_.Get());
  if (at == list.end() || !visible_) {
    Focus(at != list.end() ? *at : backwards ? list.back() : list.front());
    return true;
  }
  const size_t i = static_cast<size_t>(at - list.begin());
  const size_t n = list.size();
  Button* next = list[backwards ? (i + n - 1) % n : (i + 1) % n];
  // Leaving a page in reading order goes through the view's next (or previous) page first.
  if (PagedScrollView* view = ViewOf(*at); view && ViewOf(next) != view && TurnPage(view, backwards ? -1 : 1, nullptr, backwards)) return true;
  Focus(next);
  return true;
}

bool FocusNavigator::Submit() {
  Button* b = focused();
  if (!Usable(b)) return false;
  b->Press();
  return true;
}

void FocusNavigator::Focus(Button* b) {
  focused_ = Ref<Button>(b);
  visible_ = b != nullptr;
  if (visible_)
    ShowRing();
  else
    Hide();
}

void FocusNavigator::Hide() {
  visible_ = false;
  if (GameObject* r = ring_.Get(); r && r->activeSelf()) r->SetActive(false);
}

void FocusNavigator::Update() {
  if (!visible_) return;
  Button* b = focused_.Get();
  if (Usable(b) && ui_.PressTargetAt(Centre(b)) == b) {
    if (ring_.Get() && ring_->transform()->parent() != b->transform()) ShowRing();
    return;
  }
  // Its screen closed or went under another: the focus goes to what is in front now.
  const auto& list = Reachable();
  if (list.empty())
    Hide();
  else
    Focus(list.front());
}

void FocusNavigator::ShowRing() {
  Button* b = focused_.Get();
  if (!b) return;
  if (!ringSprite_) {
    // A bright rounded outline, 9-sliced so that it keeps its width around any button.
    Pixmap p(96, 96);
    p.StrokeRoundedRect({4, 4}, {92, 92}, 30.0f, 9.0f, Color::Bytes(255, 236, 90));
    p.StrokeRoundedRect({1, 1}, {95, 95}, 33.0f, 2.5f, Color::Bytes(40, 30, 10, 200));
    auto tex = std::make_shared<Texture>(p.ToImage());
    tex->name = "focus ring";
    ringSprite_ = Sprite::Create(std::move(tex), {}, {0.5f, 0.5f}, 100.0f, Vector4(38, 38, 38, 38));
  }
  GameObject* ring = ring_.Get();
  if (!ring) {
    ring = engine_.CreateGameObject("FocusRing", b->transform());
    ring->AddComponent<RectTransform>();
    auto* img = ring->AddComponent<Image>();
    img->sprite = ringSprite_;
    img->type = Image::Type::Sliced;
    img->raycastTarget = false;
    ring_ = Ref<GameObject>(ring);
  }
  if (ring->transform()->parent() != b->transform()) ring->transform()->SetParent(b->transform(), false);
  ring->transform()->SetAsLastSibling();
  if (auto* rt = ring->GetComponent<RectTransform>()) {
    rt->StretchToParent();
    rt->SetOffsets({-14, -14}, {14, 14});
  }
  if (!ring->activeSelf()) ring->SetActive(true);
}

}  // namespace engine::ui
