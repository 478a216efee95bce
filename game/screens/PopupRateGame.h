#pragma once
// The rate prompt: five stars, a confirm and a decline button. Five stars hand over to the
// platform's review; fewer, or declining, just close. Created from "Popup/PopupRateGame" on
// first use and kept across scene changes.
//
// The review gets the waiting overlay's 15 s: a review that never answers closes the popup
// then, with a line in the log, and a confirm pressed while one runs is ignored.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/kit/Singleton.h"

namespace engine {
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class PopupRateGame : public Singleton<PopupRateGame> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"Popup/PopupRateGame", true};
  static constexpr float kReviewTimeout = 15.0f;
  static PopupRateGame* Instance(engine::Engine& e) { return Singleton<PopupRateGame>::Instance(e); }

  bool isShow = false;
  engine::Ref<engine::ui::Button> btnConfirm;
  std::array<engine::Ref<engine::ui::Button>, 5> listBtnStar;
  std::array<engine::ui::SpriteRef, 2> listSprStar;  // [0] empty, [1] filled
  std::array<engine::Ref<engine::ui::Image>, 5> listImgStar;
  engine::Ref<engine::GameObject> btnNothanks;
  int star = 0;

  void Awake() override;
  void Start() override;
  void Show();
  void OnClickStar(int index);
  void Hide();
  void HideNoThanks();
  bool reviewing() const { return reviewing_; }

  // The win screen's offer: once per install, from the remote level on, not on a win that
  // completes the end-of-level reward. Answers whether it was offered.
  static bool OfferAfterWin(engine::Engine& e, int displayLevel, bool completesReward);

 private:
  engine::Routine RequestForReview();
  void Close();
  bool reviewing_ = false;
};
