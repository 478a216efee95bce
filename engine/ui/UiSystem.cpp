#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/lang/Strings.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

namespace {

bool ActiveAndEnabled(Component* c) {
  auto* b = detail::CastComponent<Behaviour>(c);
  return b ? b->isActiveAndEnabled() : c->gameObject()->activeInHierarchy();
}

// The axis-aligned box around the four corners; a 100 x 100 square turned by 45 degrees gives a
// box about 141 wide.
Rect ScreenBounds(RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  Vector2 lo{c[0]}, hi{c[0]};
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace

PointerHandler* UiSystem::HandlerRef::Get() const {
  Component* c = component.Get();
  if (!c || !ActiveAndEnabled(c)) return nullptr;
  return detail::CastComponent<PointerHandler>(c);
}

// Reuses the hit InputSampled found if it walked the UI; otherwise the first question does the
// walk and the answer holds until the next InputSampled. A hit graphic that has since been
// destroyed counts as not over the UI.
bool UiSystem::IsPointerOverUI() {
  if (!overKnown_) {
    over_ = Raycast(engine_.input().mousePosition());
    overKnown_ = true;
  }
  return over_.IsAlive();
}

void UiSystem::RegisterCanvas(Canvas* c) {
  Ref<Canvas> r(c);
  if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
}

void UiSystem::UnregisterCanvas(Canvas* c) {
  Ref<Canvas> r(c);
  std::erase(canvases_, r);
}

// Drops dead references, then insertion-sorts the active roots: A, B and C with orders 0, 5 and 0
// come out as A, C, B. The result is a member refilled by each call, so calling this again while
// looping over it breaks the loop.
const std::vector<Canvas*>& UiSystem::RootCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c.IsAlive(); });
  roots_.clear();
  for (const auto& r : canvases_) {
    Canvas* c = r.Get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // Insertion keeps registration order among equal orders; a handful of canvases, and
    // std::stable_sort would allocate its buffer every frame.
    auto at = roots_.end();
    while (at != roots_.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
    roots_.insert(at, c);
  }
  return roots_;
}

// Parents first, each handing its rectangle down, so no element climbs its ancestors again.
static void LayoutTree(Transform* t, const Rect* parent) {
  if (!t->gameObject()->activeInHierarchy()) return;
  RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
  const Rect mine = rt ? rt->SyncLayoutUnder(parent) : Rect{};
  // Below an object without a RectTransform the children get no parent rectangle, just as a root
  // does.
  for (Transform* child : t->children()) LayoutTree(child, rt ? &mine : nullptr);
}

void UiSystem::UpdateLayout() {
  for (Canvas* c : RootCanvases()) LayoutTree(c->transform(), nullptr);  // a root canvas sizes itself to the screen
}

// The inherited state is passed by value, so a change reaches this object's children but not its
// siblings. The order matters: groups come first and so fade the object's own graphics, while the
// mask comes last and clips only descendants. Parents are listed before children and are therefore
// drawn beneath them.
void UiSystem::Collect(GameObject* go, Canvas* canvas, float alpha, bool blocks, bool clipped, Rect clip, bool root) {
  if (!go->activeInHierarchy()) return;
  if (!root)
    if (Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
  // Walked every frame over the whole UI: no lists built here.
  go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (!g->enabled()) return;
    // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores parent groups.
    alpha = (g->ignoreParentGroups ? 1.0f : alpha) * math::Clamp01(g->alpha);
    blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
  });
  go->ForEachComponent<Graphic>([&](Graphic* g) {
    if (g->enabled()) drawList_.push_back({g, canvas, alpha, blocks, clipped, clip});
  });
  if (RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->enabled())
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
      Rect b = ScreenBounds(rt);
      clip = clipped ? clip.Intersect(b) : b;
      clipped = true;
    }
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), canvas, alpha, blocks, clipped, clip, false);
}

const std::vector<UiSystem::DrawItem>& UiSystem::BuildDrawList() { return CollectDrawList(true); }

const std::vector<UiSystem::DrawItem>& UiSystem::CollectDrawList(bool layOut) {
  laidOutForPasses_ = false;
  drawList_.clear();
  for (Canvas* c : RootCanvases()) {
    if (layOut) LayoutTree(c->transform(), nullptr);
    Collect(c->gameObject(), c, 1.0f, true, false, {}, true);
  }
  return drawList_;
}

Graphic* UiSystem::Raycast(Vector2 p) {
  const auto& list = BuildDrawList();
  // The last item is drawn on top, so the first match from the end is what the user sees at that
  // point.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->graphic->Raycast(p)) return it->graphic;
  }
  return nullptr;
}

Component* UiSystem::PressTargetAt(Vector2 p) {
  Graphic* hit = Raycast(p);
  return hit ? FindHandler(hit->gameObject(), false).component.Get() : nullptr;
}

// Climbs from the hit graphic to the nearest ancestor that wants the gesture. Press and drag are
// looked up separately, so a button may take the press while a scroll view around it takes the
// drag.
UiSystem::HandlerRef UiSystem::FindHandler(GameObject* from, bool drag) {
  for (Transform* t = from->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !ActiveAndEnabled(c.get()) || t->gameObject()->pendingDestroy()) continue;
      if (drag ? h->WantsDrag() : h->WantsPress()) return {Ref<Component>(c.get())};
    }
  }
  return {};
}

void UiSystem::InputSampled() {
  Input& in = engine_.input();
  Vector2 pos = in.mousePosition();
  if (releasedLastFrame_) owned_ = false;
  releasedLastFrame_ = false;

  // The UI is walked only when the pointer's press, hold over a handler or release needs it:
  // a finger steering the game, or no finger at all, costs nothing here.
  const bool needHit = in.GetMouseButtonDown() || in.GetMouseButtonUp() || (in.GetMouseButton() && owned_ && press_.Get());
  Graphic* hit = needHit ? Raycast(pos) : nullptr;
  over_ = hit;
  overKnown_ = needHit;
  PointerEvent e{pos, pressPos_, pos - lastPos_};

  if (in.GetMouseButtonDown()) {
    focus_.Hide();
    pressPos_ = pos;
    e = {pos, pos, {0, 0}};
    owned_ = hit != nullptr;
    dragging_ = false;
    press_ = hit ? FindHandler(hit->gameObject(), false) : HandlerRef{};
    drag_ = hit ? FindHandler(hit->gameObject(), true) : HandlerRef{};
    if (PointerHandler* h = press_.Get()) h->OnPointerDown(e);
  } else if (in.GetMouseButton() && owned_) {
    if (!dragging_ && drag_.Get() && glm::length(pos - pressPos_) >= dragThreshold) {
      dragging_ = true;
      if (PointerHandler* h = press_.Get()) h->OnPointerUp(e);
      press_ = {};
      PointerEvent begin{pos, pressPos_, pos - pressPos_};
      drag_.Get()->OnBeginDrag(begin);
    } else if (dragging_) {
      if (PointerHandler* h = drag_.Get(); h && e.delta != Vector2(0, 0)) h->OnDrag(e);
    }
    if (PointerHandler* h = press_.Get()) {
      HandlerRef under = hit ? FindHandler(hit->gameObject(), false) : HandlerRef{};
      h->OnPointerInside(under.component == press_.component);
    }
  }

  if (in.GetMouseButtonUp()) {
    if (dragging_) {
      if (PointerHandler* h = drag_.Get()) {
        if (e.delta != Vector2(0, 0)) h->OnDrag(e);
        h->OnEndDrag(e);
      }
    } else if (PointerHandler* h = press_.Get()) {
      h->OnPointerUp(e);
      HandlerRef under = hit ? FindHandler(hit->gameObject(), false) : HandlerRef{};
      // The handler may have been destroyed by its own pointer-up.
      if (under.component == press_.component && press_.Get()) press_.Get()->OnPointerClick(e);
    }
    press_ = {};
    drag_ = {};
    dragging_ = false;
    releasedLastFrame_ = true;
  }
  lastPos_ = pos;
  focus_.Update();
}

// Shared by this system and the pass callbacks, which can outlive it. They test `ui` and do
// nothing once it is null. The vectors live here to keep their capacity between frames.
struct UiSystem::PassLink {
  UiSystem* ui = nullptr;
  std::unique_ptr<UiRenderer> renderer;
  UiBatcher batcher;
  std::vector<WorldText*> sortedTexts;
  std::vector<std::pair<float, size_t>> keyedTexts;
};

UiSystem::~UiSystem() {
  if (link_) link_->ui = nullptr;
}

void UiSystem::RegisterWorldText(WorldText* t) {
  Ref<WorldText> r(t);
  if (std::find(worldTextRefs_.begin(), worldTextRefs_.end(), r) == worldTextRefs_.end()) worldTextRefs_.push_back(r);
}

void UiSystem::UnregisterWorldText(WorldText* t) { std::erase(worldTextRefs_, Ref<WorldText>(t)); }

const std::vector<WorldText*>& UiSystem::worldTexts() {
  std::erase_if(worldTextRefs_, [](const Ref<WorldText>& r) { return !r.IsAlive(); });
  worldTexts_.clear();
  for (const auto& r : worldTextRefs_)
    if (r->isActiveAndEnabled()) worldTexts_.push_back(r.Get());
  return worldTexts_;
}

void UiSystem::Render() {
  UpdateLayout();
  laidOutForPasses_ = true;
  RegisterPasses();
  if (link_) WarmGlyphs();
}

void UiSystem::WarmGlyphs() {
  // A glyph baked in a drawn frame costs its distance field and a whole atlas upload (a frame
  // and a half on a software driver): the printable ASCII (every number a counter shows) and
  // the letters of the language in use are baked when drawing starts or the language changes.
  const Strings* strings = engine_.FindSystem<Strings>();
  const uint32_t version = strings ? strings->version() + 1 : 0;
  if (glyphsWarmed_ && version == warmedStrings_) return;
  glyphsWarmed_ = true;
  warmedStrings_ = version;
  std::u32string ascii;
  for (char32_t c = 0x20; c < 0x7F; ++c) ascii.push_back(c);
  std::u32string letters, decoded;
  if (const StringTable* table = strings ? strings->Table(strings->language()) : nullptr)
    for (const auto& [key, text] : table->texts()) {
      DecodeUtf8(text, decoded);
      letters += decoded;
    }
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  auto& fonts = engine_.GetSystem<FontLibrary>();
  for (const char* name : {FontLibrary::kDefault, FontLibrary::kBold})
    if (const std::shared_ptr<Font> font = fonts.Get(name)) {
      font->Warm(ascii);
      // Another language's letters may come later: they keep at least a third of the atlas.
      font->Warm(letters, 2.0f / 3.0f);
    }
}

void UiSystem::RegisterPasses() {
  RenderSystem* rs = engine_.FindSystem<RenderSystem>();
  if (!rs || !rs->available() || passesFor_ == rs) return;
  passesFor_ = rs;
  if (link_) link_->ui = nullptr;
  link_ = std::make_shared<PassLink>();
  link_->ui = this;
  // Room for every label a level puts up at once: a list grown in play allocates there.
  constexpr size_t kTexts = 512;
  link_->sortedTexts.reserve(kTexts);
  link_->keyedTexts.reserve(kTexts);
  worldTexts_.reserve(kTexts);
  link_->renderer = std::make_unique<UiRenderer>();
  std::shared_ptr<PassLink> link = link_;
  rs->AddPass("ui.worldText", 0, [link](const RenderContext& ctx) {
    if (!link->ui || !ctx.camera) return;
    // Back to front, as blended text needs; ties keep their order (no stable_sort buffer).
    // Labels out of view (the gates far down the road) cost a draw each: left out.
    const std::vector<WorldText*>& all = link->ui->worldTexts();
    const auto planes = ctx.camera->CalculateFrustumPlanes();
    Vector3 eye = ctx.camera->transform()->position();
    auto& keyed = link->keyedTexts;
    keyed.clear();
    for (size_t i = 0; i < all.size(); ++i) {
      // Those out of view too: the level's labels are baked while it loads, not as they come.
      all[i]->WarmGlyphs();
      Transform* t = all[i]->transform();
      const Vector3 scale = t->lossyScale();
      const float reach = all[i]->size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) *
                          std::max(1.0f, static_cast<float>(all[i]->text().size()));
      if (!InsideFrustum(planes, Bounds{t->position(), Vector3(reach)})) continue;
      keyed.push_back({glm::length(t->position() - eye), i});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<WorldText*>& texts = link->sortedTexts;
    texts.clear();
    for (const auto& k : keyed) texts.push_back(all[k.second]);
    link->renderer->ResetCounters();
    link->renderer->DrawWorldTexts(texts, ctx.viewProjection, ctx.camera->transform()->rotation());
    for (int i = 0; i < link->renderer->drawCalls(); ++i) ctx.renderer.CountDrawCall();
  });
  rs->AddPass("ui.canvas", 1000, [link](const RenderContext& ctx) {
    if (!link->ui) return;
    link->batcher.Build(link->ui->CollectDrawList(!link->ui->laidOutForPasses_));
    const Screen& screen = ctx.engine.screen();
    link->renderer->ResetCounters();
    link->renderer->DrawScreen(link->batcher, screen.width, screen.height, ctx.viewportWidth, ctx.viewportHeight);
    for (int i = 0; i < link->renderer->drawCalls(); ++i) ctx.renderer.CountDrawCall();
  });
}

}  // namespace engine::ui
