/*
 * Turns the state of the ad network into engine UI, and turns time and presses into calls on the
 * network. Attach builds three hidden canvases once: overlay, banner and medium rectangle. From
 * then on FrameUpdate or SuspendedFrame passes a press to the network and calls Pump, which
 * advances the network's clock and then runs Sync. Sync compares what the network reports with
 * what was last applied and writes the differences. The network also calls Sync directly when a
 * full-screen show starts, so the overlay and the suspension do not wait for the next Pump.
 */
#include "engine/services/AdPresenter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kWidth = 1080.0f;  // the overlay's canvas units across the screen

ui::RectTransform* Box(Engine& e, Transform* parent, Vector2 pos, Vector2 size, std::string_view name) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<ui::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

ui::Image* Fill(Engine& e, Transform* parent, Vector2 pos, Vector2 size, Color c, std::string_view name) {
  auto* img = Box(e, parent, pos, size, name)->gameObject()->AddComponent<ui::Image>();
  img->color = c;
  // Decoration lets presses through by default; Build turns this back on for the backdrop, the
  // banner strip and the medium rectangle.
  img->raycastTarget = false;
  return img;
}

ui::Image* Rounded(Engine& e, Transform* parent, Vector2 pos, Vector2 size, Color c, float radius, std::string_view name) {
  // A white panel coloured by the image, so one look serves every colour.
  ui::Image* img = Fill(e, parent, pos, size, c, name);
  // Two corners plus 16 pixels between them: radius 48 gives a 112 pixel sprite. The middle is
  // what slicing stretches, so the corners stay round on a 900 x 1240 card.
  const int side = static_cast<int>(radius * 2 + 16);
  img->sprite = ui::SpriteFactory::PanelSprite(side, side, radius, Color(0.86f, 0.86f, 0.88f, 1), Color::White(), Color(0.62f, 0.62f, 0.66f, 1));
  img->type = ui::Image::Type::Sliced;
  return img;
}

ui::Text* Label(Engine& e, Transform* parent, Vector2 pos, Vector2 size, int fontSize, Color c, std::string_view name) {
  auto* t = Box(e, parent, pos, size, name)->gameObject()->AddComponent<ui::Text>();
  t->fontSize = fontSize;
  t->fontStyle = ui::Text::FontStyle::Bold;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = c;
  t->raycastTarget = false;
  return t;
}

// Both rewarded kinds share a colour; interstitial, banner and medium rectangle take the default.
Color FormatColour(AdFormatKind f) {
  switch (f) {
    case AdFormatKind::Rewarded:
    case AdFormatKind::RewardedInterstitial: return Color::Bytes(120, 70, 200);
    case AdFormatKind::AppOpen: return Color::Bytes(230, 130, 40);
    default: return Color::Bytes(30, 150, 140);
  }
}

const char* FormatTitle(AdFormatKind f) {
  switch (f) {
    case AdFormatKind::Rewarded: return "Rewarded video";
    case AdFormatKind::RewardedInterstitial: return "Rewarded interstitial";
    case AdFormatKind::AppOpen: return "App-open ad";
    case AdFormatKind::Banner: return "Banner";
    case AdFormatKind::MRec: return "Medium rectangle";
    default: return "Interstitial";
  }
}

// Averages two opposite corners: (100, 200) and (300, 260) give (200, 230). Returns false and
// leaves x and y untouched when the element is gone or inactive, which includes a hidden parent.
bool Centre(const Ref<ui::RectTransform>& r, float& x, float& y) {
  ui::RectTransform* rt = r.Get();
  if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
  Vector3 c[4];
  rt->GetWorldCorners(c);
  x = (c[0].x + c[2].x) * 0.5f;
  y = (c[0].y + c[2].y) * 0.5f;
  return true;
}

// Takes corner 0 as the minimum and corner 2 as the maximum, so it holds for unrotated boxes; the
// edges count as inside. The active check keeps a hidden button or banner from taking presses.
bool Inside(const Ref<ui::RectTransform>& r, Vector2 p) {
  ui::RectTransform* rt = r.Get();
  if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
  Vector3 c[4];
  rt->GetWorldCorners(c);
  return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
}

}  // namespace

AdPresenter::~AdPresenter() {
  // The network is shared and may outlive the presenter, while its callback holds a raw `this`.
  if (network_) network_->onFullScreenStarted = nullptr;
}

void AdPresenter::Attach(std::shared_ptr<LocalAdNetwork> network, std::string bannerUnit, std::string mrecUnit) {
  network_ = std::move(network);
  bannerUnit_ = std::move(bannerUnit);
  mrecUnit_ = std::move(mrecUnit);
  // With a null network the presenter stays idle: Pump and both frame methods test network_ first.
  if (!network_) return;
  network_->onFullScreenStarted = [this] { Sync(); };
  // A later Attach reuses the objects already built and changes just the network and the units.
  if (!overlay_.Get()) Build();
}

// Makes the three canvases and leaves each inactive until Sync shows it. Refs are kept to the
// parts that Sync updates or that presses are tested against; the rest is fixed decoration.
void AdPresenter::Build() {
  Engine& e = engine_;
  // The overlay: its own canvas over everything, the whole screen, banner or not.
  GameObject* root = e.CreateGameObject("AdOverlay");
  // Ads can stay up across a scene change, so their objects must not be destroyed with the scene.
  e.scenes().DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  // Above the 29000 of the banner and the medium rectangle, so a full-screen ad covers them too.
  canvas->sortingOrder = 30000;
  canvas->ignoreBottomInset = true;
  Transform* t = root->transform();
  ui::Image* back = Fill(e, t, {0, 0}, {kWidth, 1920}, Color::Bytes(12, 14, 22), "Backdrop");
  // The backdrop catches presses that miss the buttons, over the whole screen once stretched.
  back->raycastTarget = true;
  back->rectTransform()->StretchToParent();
  card_ = Ref<ui::Image>(Rounded(e, t, {0, -40}, {900, 1240}, FormatColour(AdFormatKind::Interstitial), 48, "Card"));
  Transform* card = card_->transform();
  Fill(e, card, {0, 330}, {620, 420}, Color(1, 1, 1, 0.16f), "Creative");
  Label(e, card, {0, 340}, {600, 200}, 130, Color::White(), "Mark")->SetText("TEST AD");
  title_ = Ref<ui::Text>(Label(e, card, {0, 0}, {820, 110}, 70, Color::White(), "Format"));
  subtitle_ = Ref<ui::Text>(Label(e, card, {0, -110}, {820, 80}, 40, Color(1, 1, 1, 0.8f), "Network"));
  ui::Image* install = Rounded(e, card, {0, -440}, {560, 150}, Color::Bytes(250, 250, 250), 36, "Action");
  action_ = Ref<ui::RectTransform>(install->rectTransform());
  Label(e, install->transform(), {0, 0}, {540, 130}, 58, Color::Bytes(40, 40, 60), "ActionLabel")->SetText("LEARN MORE");
  ui::Image* pill = Rounded(e, t, {-300, 820}, {420, 110}, Color::Bytes(40, 44, 60), 40, "CountdownPill");
  countdown_ = Ref<ui::Text>(Label(e, pill->transform(), {0, 0}, {400, 100}, 46, Color::White(), "Countdown"));
  ui::Image* x = Rounded(e, t, {430, 820}, {130, 130}, Color::Bytes(40, 44, 60), 60, "Close");
  close_ = Ref<ui::RectTransform>(x->rectTransform());
  Label(e, x->transform(), {0, 4}, {120, 120}, 70, Color::White(), "CloseMark")->SetText("\u2715");
  overlay_ = Ref<GameObject>(root);
  root->SetActive(false);

  // The banner: a strip on its own canvas at the bottom of the screen.
  GameObject* strip = e.CreateGameObject("AdBanner");
  e.scenes().DontDestroyOnLoad(strip);
  auto* bc = strip->AddComponent<ui::Canvas>();
  bc->sortingOrder = 29000;
  // Sync raises the bottom inset by the banner's own height; a banner canvas that heeded it would
  // be pushed up by itself.
  bc->ignoreBottomInset = true;
  // In canvas units: 1080 * 50 / 320 is 168.75, cut to 168 by the integer division.
  const float h = static_cast<float>(BannerHeight(static_cast<int>(kWidth)));
  // Behind the ad, the colour the app asked for (around an ad narrower than the screen).
  ui::Image* behind = Fill(e, strip->transform(), {0, 0}, {kWidth, h}, Color::Black(), "Background");
  // Anchored along the whole bottom edge with the pivot at the bottom, so a width delta of 0 means
  // full width and h grows upwards.
  behind->rectTransform()->SetAnchors({0, 0}, {1, 0});
  behind->rectTransform()->SetPivot({0.5f, 0});
  behind->rectTransform()->SetSizeDelta({0, h});
  behind->rectTransform()->SetAnchoredPosition({0, 0});
  bannerBack_ = Ref<ui::Image>(behind);
  ui::Image* bar = Fill(e, strip->transform(), {0, 0}, {kWidth, h}, Color::Bytes(236, 238, 242), "Strip");
  bar->raycastTarget = true;  // a banner takes the presses that land on it
  auto* rt = bar->rectTransform();
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, h});
  rt->SetAnchoredPosition({0, 0});
  ui::Image* tag = Rounded(e, bar->transform(), {-470, 0}, {90, 56}, Color::Bytes(250, 190, 40), 12, "AdTag");
  tag->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Label(e, tag->transform(), {0, 0}, {90, 56}, 34, Color::Bytes(40, 30, 10), "AdTagLabel")->SetText("Ad");
  Label(e, bar->transform(), {40, 0}, {860, h - 20}, 44, Color::Bytes(60, 64, 80), "BannerText")->SetText("Test banner \u00b7 LocalAdNetwork");
  banner_ = Ref<GameObject>(strip);
  bannerRect_ = Ref<ui::RectTransform>(rt);
  strip->SetActive(false);

  // The medium rectangle: 300 x 250 of the banner's 320 across, at the bottom centre above it.
  GameObject* box = e.CreateGameObject("AdMRec");
  e.scenes().DontDestroyOnLoad(box);
  auto* mc = box->AddComponent<ui::Canvas>();
  mc->sortingOrder = 29000;
  mc->ignoreBottomInset = true;
  // 1080 * 300 / 320 is 1012.5 units wide, and the height below comes to 843.75.
  const float w = kWidth * 300.0f / 320.0f;
  ui::Image* rect = Fill(e, box->transform(), {0, 0}, {w, w * 250.0f / 300.0f}, Color::Bytes(236, 238, 242), "Rectangle");
  rect->raycastTarget = true;
  rect->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  rect->rectTransform()->SetPivot({0.5f, 0});
  // Raised by the banner's height whether or not a banner is up, so the rectangle does not jump
  // when one appears.
  rect->rectTransform()->SetAnchoredPosition({0, h});
  Label(e, rect->transform(), {0, 0}, {w - 40, 120}, 48, Color::Bytes(60, 64, 80), "MRecText")->SetText("Test MRec \u00b7 LocalAdNetwork");
  mrec_ = Ref<GameObject>(box);
  box->SetActive(false);
}

void AdPresenter::Pump() {
  if (!network_) return;
  // The network goes first, so a show that ends in this update is taken off the screen by the Sync
  // that follows. Sync uses network_ unchecked and relies on the test above.
  network_->Update(engine_.time().unscaledTime());
  Sync();
}

void AdPresenter::ShowOverlay(bool on) {
  if (GameObject* o = overlay_.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void AdPresenter::Sync() {
  const bool showing = network_->showing();
  // Acts on the change alone, so the engine is suspended or resumed once per transition. The flag
  // is set before the calls, so a Sync reached from inside them would see nothing left to do.
  if (showing != suspendedByUs_) {
    suspendedByUs_ = showing;
    engine_.SetSuspended(showing);
    if (network_->config().pauseAround && pausedApp_ != showing) {
      pausedApp_ = showing;
      engine_.SendApplicationPause(showing);
    }
  }
  ShowOverlay(showing);
  if (showing) {
    const AdFormatKind f = network_->showingFormat();
    const double reward = network_->rewardSecondsLeft();
    // Counts down to the reward while one is pending, then to the end of the ad. Rounding up makes
    // 4.2 seconds read as 5, and 0 appears when the time is used up.
    const int left = static_cast<int>(std::ceil(reward > 0.0 ? reward : network_->showSecondsLeft()));
    // The texts change once a second at most: written only then.
    if (!cardShown_ || f != shownFormat_ || left != shownLeft_ || (reward > 0.0) != shownReward_) {
      cardShown_ = true;
      shownFormat_ = f;
      shownLeft_ = left;
      // Part of the comparison because the number alone is not enough: "Reward in 3 s" and "Ends
      // in 3 s" have the same `left`.
      shownReward_ = reward > 0.0;
      if (ui::Image* c = card_.Get()) c->color = FormatColour(f);
      if (ui::Text* t = title_.Get()) t->SetText(FormatTitle(f));
      if (ui::Text* t = subtitle_.Get()) t->SetText(network_->showingUnit());
      if (ui::Text* t = countdown_.Get()) {
        const bool rewarded = f == AdFormatKind::Rewarded || f == AdFormatKind::RewardedInterstitial;
        t->SetText(reward > 0.0 ? fmt::format("Reward in {} s", left) : rewarded ? std::string("Reward earned") : fmt::format("Ends in {} s", left));
      }
    }
  } else {
    // Forgets the card, so the next show writes its texts even if its format and seconds match the
    // last one's.
    cardShown_ = false;
  }
  // An empty unit name means there is no banner to present.
  const bool bannerUp = !bannerUnit_.empty() && network_->bannerVisible(bannerUnit_);
  if (GameObject* b = banner_.Get(); b && b->activeSelf() != bannerUp) b->SetActive(bannerUp);
  if (ui::Image* back = bannerBack_.Get(); back && bannerUp) {
    const Color c = network_->bannerBackground(bannerUnit_);
    if (back->color.r != c.r || back->color.g != c.g || back->color.b != c.b || back->color.a != c.a) back->color = c;
  }
  const bool mrecUp = !mrecUnit_.empty() && network_->bannerVisible(mrecUnit_);
  if (GameObject* m = mrec_.Get(); m && m->activeSelf() != mrecUp) m->SetActive(mrecUp);
  // Measured in real screen pixels, unlike the canvas units in Build: a 720 pixel wide screen
  // gives 112. The medium rectangle adds nothing to the inset.
  const int inset = bannerUp ? BannerHeight(engine_.screen().width) : 0;
  if (engine_.screen().bottomInset != inset) engine_.screen().bottomInset = inset;
}

// The press is handled before Pump, so the click event that ClickBanner queues with no delay is
// delivered by the same frame's network update.
void AdPresenter::FrameUpdate(float, float) {
  // A press on the banner is the user clicking it.
  if (network_ && !network_->showing() && engine_.input().GetMouseButtonDown(0) && Inside(bannerRect_, engine_.input().mousePosition()))
    network_->ClickBanner(bannerUnit_);
  Pump();
}

// Keeps the network's clock running while the engine is suspended; without the Pump here the ad
// would never reach its end and the engine would stay suspended.
void AdPresenter::SuspendedFrame(float) {
  if (network_ && network_->showing() && engine_.input().GetMouseButtonDown(0)) {
    const Vector2 p = engine_.input().mousePosition();
    // The close button is tested first and wins if the two overlap. Close ends the show at once,
    // so the Pump below already hides the overlay and resumes the engine.
    if (Inside(close_, p)) network_->Close();
    else if (Inside(action_, p)) network_->Click();
  }
  Pump();
}

bool AdPresenter::CloseButtonCentre(float& x, float& y) const { return Centre(close_, x, y); }
bool AdPresenter::ActionButtonCentre(float& x, float& y) const { return Centre(action_, x, y); }
bool AdPresenter::BannerCentre(float& x, float& y) const { return Centre(bannerRect_, x, y); }
Color AdPresenter::bannerBackgroundShown() const {
  const ui::Image* back = bannerBack_.Get();
  // Black stands in until Attach has built the banner, or if its image is gone.
  return back ? back->color : Color::Black();
}

}  // namespace engine
