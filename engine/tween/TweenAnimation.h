#pragma once
// TweenAnimation: an editor-style list of tweens on a GameObject, in the manner of
// DOTweenAnimation. Each entry names what it drives on its target (this object unless set),
// its end value, timing and ease. Entries marked autoPlay start by themselves once the
// component starts; the others wait for DOPlay / DOPlayById. Entries sharing an id play
// together. The tweens die with the component.
//
//   auto* door = gate->AddComponent<TweenAnimation>();
//   door->tweens.push_back({.id = "down", .type = TweenAnimationType::LocalMove, .endValue = {0, -0.2f, 0},
//                           .relative = true, .duration = 0.5f, .autoPlay = false});
//   ...
//   door->DOPlay();
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationType {
  Move,           // world position            (endValue)
  LocalMove,      // local position            (endValue)
  Rotate,         // world Euler angles        (endValue, rotateMode)
  LocalRotate,    // local Euler angles        (endValue, rotateMode)
  Scale,          // local scale               (endValue)
  PunchPosition,  // local position punch      (endValue, vibrato, elasticity)
  PunchRotation,  // local rotation punch      (endValue, vibrato, elasticity)
  PunchScale,     // scale punch               (endValue, vibrato, elasticity)
  Fade,           // alpha of the target's ColorTweenable component (endFloat)
  Color,          // colour of the target's ColorTweenable component (endColor)
};

struct TweenAnimationEntry {
  std::string id{};
  TweenAnimationType type = TweenAnimationType::Move;
  Ref<GameObject> target{};  // none: the component's own object
  Vector3 endValue{0.0f, 0.0f, 0.0f};
  float endFloat = 0.0f;
  Color endColor = Color::White();
  bool relative = false;  // end values are offsets from the start
  RotateMode rotateMode = RotateMode::Fast;
  int vibrato = 10;
  float elasticity = 1.0f;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool autoKill = true;
  bool unscaled = false;
  std::function<void()> onComplete{};
};

class TweenAnimation : public Behaviour {
 public:
  std::vector<TweenAnimationEntry> tweens;

  // Resume (or begin) every entry, or those with this id. A finished entry does not replay.
  void DOPlay();
  void DOPlayById(std::string_view id);
  // Start every entry (or those with this id) from the beginning. An entry whose tween was
  // already killed (autoKill after it finished) is made again, from where its target is now.
  void DORestart();
  void DORestartById(std::string_view id);
  void DOPause();
  void DOPauseById(std::string_view id);
  // Jump to the end, calling back as a normal completion.
  void DOComplete();
  void DOKill();
  // The running tween of entry `index` (inactive before it was made or after it died).
  Tween GetTween(size_t index) const { return index < made_.size() ? made_[index] : Tween{}; }
  // True while any entry's tween is playing.
  bool IsPlaying() const;

  void Start() override;
  void OnDestroy() override;

 private:
  enum class Op { Play, Restart, Pause, Complete, Kill };
  void Apply(Op op, const std::string_view* id);
  // Makes the tween of entry i; paused unless `play`.
  Tween Make(size_t i, bool play);
  void EnsureMade();

  std::vector<Tween> made_;
};

}  // namespace engine
