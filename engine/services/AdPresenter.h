#pragma once
// Puts the local ad network on the screen and runs it on the real clock, as a phone's ad SDK
// does around an app:
//   - the network is pumped every frame, suspended or not, with the engine's unscaled time;
//   - while a full-screen ad is up the engine is suspended (the game stands still, muted and
//     deaf to input) and an overlay covers the screen: the ad's card, a countdown and a close
//     button; a press on the close button closes the ad, a press on the card's button clicks it;
//   - a banner that is up takes BannerHeight pixels at the bottom (Screen::bottomInset), so
//     the game's canvases keep their controls above it, and is drawn there over the background
//     colour the app set; a press on it clicks it. A medium rectangle that is up is drawn at
//     the bottom centre above the banner;
//   - with the network's pauseAround the app is told it pauses and resumes around each
//     full-screen ad, as the phone does.
// Reach it with engine.GetSystem<AdPresenter>() and Attach the network once.
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/services/LocalAdNetwork.h"

namespace engine {

class Engine;
class GameObject;
class LocalAdNetwork;
namespace ui {
class RectTransform;
class Text;
class Image;
}  // namespace ui

class AdPresenter : public EngineSystem {
 public:
  explicit AdPresenter(Engine& engine) : engine_(engine) {}
  ~AdPresenter() override;
  // After the game's tweens and before audio, so a show started this frame suspends the next.
  int order() const override { return 900; }

  // The network to present; the banner unit is the one that takes the bottom of the screen, the
  // medium rectangle's (empty: none) the one drawn above it.
  void Attach(std::shared_ptr<LocalAdNetwork> network, std::string bannerUnit, std::string mrecUnit = {});
  LocalAdNetwork* network() const { return network_.get(); }
  const std::shared_ptr<LocalAdNetwork>& sharedNetwork() const { return network_; }

  // A banner's height for a screen width: 50 px per 320 px, as phone banners are.
  static int BannerHeight(int screenWidth) { return screenWidth * 50 / 320; }

  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
  void SuspendedFrame(float unscaledDeltaTime) override;

  // The overlay's close button and the card's button, in screen pixels (for tests and the bot).
  bool CloseButtonCentre(float& x, float& y) const;
  bool ActionButtonCentre(float& x, float& y) const;
  bool BannerCentre(float& x, float& y) const;
  // The colour behind the banner now, as drawn.
  Color bannerBackgroundShown() const;

 private:
  void Pump();
  void Sync();
  void Build();
  void ShowOverlay(bool on);

  Engine& engine_;
  std::shared_ptr<LocalAdNetwork> network_;
  std::string bannerUnit_, mrecUnit_;
  bool suspendedByUs_ = false;
  bool pausedApp_ = false;
  // What the card shows now, so that its texts are written only when they change.
  bool cardShown_ = false, shownReward_ = false;
  AdFormatKind shownFormat_ = AdFormatKind::Interstitial;
  int shownLeft_ = 0;
  Ref<GameObject> overlay_, banner_, mrec_;
  Ref<ui::Image> bannerBack_;
  Ref<ui::RectTransform> bannerRect_;
  Ref<ui::Image> card_;
  Ref<ui::Text> title_, subtitle_, countdown_;
  Ref<ui::RectTransform> close_, action_;
};

}  // namespace engine
