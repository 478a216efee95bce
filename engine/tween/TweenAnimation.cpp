/*
 * Turns the entry list into tweens and steers them as a whole or by id. made_ runs parallel to
 * tweens: handle i belongs to entry i, so entries may be appended at run time but must not be
 * removed or reordered once made. Tweens are made paused and Start plays the autoPlay ones; later
 * commands go through Apply, which first makes handles for new entries. DOKill and IsPlaying look
 * at existing handles alone.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/tween/ColorTweenable.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {

void TweenAnimation::Start() {
  EnsureMade();
  for (size_t i = 0; i < made_.size(); ++i)
    if (tweens[i].autoPlay) made_[i].Play();
}

// An entry may drive another object, whose tween would otherwise outlive this component.
void TweenAnimation::OnDestroy() { DOKill(); }

void TweenAnimation::EnsureMade() {
  // Entries added after the first call are made as they are first needed.
  for (size_t i = made_.size(); i < tweens.size(); ++i) made_.push_back(Make(i, false));
}

Tween TweenAnimation::Make(size_t i, bool play) {
  const TweenAnimationEntry& e = tweens[i];
  GameObject* go = e.target ? e.target.Get() : gameObject();
  // The inactive handle still takes up slot i, so the entries after it keep matching their own
  // tweens.
  if (!go) return {};
  Transform* t = go->transform();
  Tween tw;
  switch (e.type) {
    case TweenAnimationType::Move: tw = DOMove(t, e.endValue, e.duration); break;
    case TweenAnimationType::LocalMove: tw = DOLocalMove(t, e.endValue, e.duration); break;
    case TweenAnimationType::Rotate: tw = DORotate(t, e.endValue, e.duration, e.rotateMode); break;
    case TweenAnimationType::LocalRotate: tw = DOLocalRotate(t, e.endValue, e.duration, e.rotateMode); break;
    case TweenAnimationType::Scale: tw = DOScale(t, e.endValue, e.duration); break;
    case TweenAnimationType::PunchPosition: tw = DOPunchPosition(t, e.endValue, e.duration, e.vibrato, e.elasticity); break;
    case TweenAnimationType::PunchRotation: tw = DOPunchRotation(t, e.endValue, e.duration, e.vibrato, e.elasticity); break;
    case TweenAnimationType::PunchScale: tw = DOPunchScale(t, e.endValue, e.duration, e.vibrato, e.elasticity); break;
    case TweenAnimationType::Fade:
    case TweenAnimationType::Color: {
      ColorTweenable* c = go->GetComponent<ColorTweenable>();
      auto* comp = dynamic_cast<Component*>(c);
      // A missing ColorTweenable leaves c null and the cast passes that on, so one test covers
      // both cases.
      if (!comp) {
        Log::Warning("TweenAnimation '" + e.id + "' on " + go->name() + ": no colour to tween");
        return {};
      }
      auto get = [c] { return c->tweenColor(); };
      auto set = [c](const engine::Color& v) { c->SetTweenColor(v); };
      tw = e.type == TweenAnimationType::Fade ? DOFade(comp, get, set, e.endFloat, e.duration) : DOColor(comp, get, set, e.endColor, e.duration);
      break;
    }
  }
  tw.SetEase(e.ease).SetDelay(e.delay).SetLoops(e.loops, e.loopType).SetAutoKill(e.autoKill).SetUpdate(e.unscaled).SetRelative(e.relative);
  if (e.onComplete) tw.OnComplete(e.onComplete);
  // No frame passes between creation and this pause, so the delay and the reading of the start
  // value wait until the entry is played.
  if (!play) tw.Pause();
  return tw;
}

void TweenAnimation::Apply(Op op, const std::string_view* id) {
  EnsureMade();
  for (size_t i = 0; i < made_.size(); ++i) {
    if (id && tweens[i].id != *id) continue;
    Tween& tw = made_[i];
    switch (op) {
      case Op::Play: tw.Play(); break;
      case Op::Restart:
        // A killed tween cannot be rewound, so a new one takes over its slot. For a relative entry
        // the two ways differ: moving by 2 from 0, a kept tween replays 0 to 2, while one made
        // again after finishing runs 2 to 4.
        if (tw.IsActive()) tw.Restart();
        else tw = Make(i, true);
        break;
      case Op::Pause: tw.Pause(); break;
      case Op::Complete: tw.Complete(); break;
      case Op::Kill: tw.Kill(); break;
    }
  }
}

void TweenAnimation::DOPlay() { Apply(Op::Play, nullptr); }
void TweenAnimation::DOPlayById(std::string_view id) { Apply(Op::Play, &id); }
void TweenAnimation::DORestart() { Apply(Op::Restart, nullptr); }
void TweenAnimation::DORestartById(std::string_view id) { Apply(Op::Restart, &id); }
void TweenAnimation::DOPause() { Apply(Op::Pause, nullptr); }
void TweenAnimation::DOPauseById(std::string_view id) { Apply(Op::Pause, &id); }
void TweenAnimation::DOComplete() { Apply(Op::Complete, nullptr); }

// Dead handles stay in made_, so EnsureMade does not replace them; DORestart does.
void TweenAnimation::DOKill() {
  for (Tween& tw : made_) tw.Kill();
}

bool TweenAnimation::IsPlaying() const {
  for (const Tween& tw : made_)
    if (tw.IsPlaying()) return true;
  return false;
}

}  // namespace engine
