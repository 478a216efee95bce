#pragma once
// Tween: a handle to one tween run by the TweenManager (engine.GetSystem<TweenManager>()).
//
// A handle is three words and copies freely; copies name the same tween. Once the tween is
// killed (on completion unless SetAutoKill(false), by Kill, or because its target object was
// destroyed) every handle to it reads as inactive and ignores calls, and a later tween never
// answers to it. A handle must not be used after its engine is gone.
//
// Settings return the handle so they chain:
//   DOMove(t, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Done(); });
//
// Timing: a tween waits its delay (once, not per loop), then captures its start value from the
// target (so a tween made now starts from wherever the target is when it actually begins), then
// runs `loops` times (-1: for ever). It advances in frame phase 4 by the game's scaled frame
// time, or by the unscaled one after SetUpdate(true).
//
// Callbacks, on the frame they happen and in this order: the value is written, OnUpdate,
// OnStepComplete once per finished loop, OnComplete once when the last loop ends, then the tween
// is killed (autoKill) and OnKill runs. Tweens finishing on the same frame call back in the order
// they were made. A tween made inside a callback first advances on the next frame.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

enum class LoopType {
  Restart,      // every loop runs start -> end
  Yoyo,         // every other loop runs back, end -> start (with the ease mirrored)
  Incremental,  // every loop adds the change again
};

enum class RotateMode {
  Fast,           // the short way round (the default); see TweenManager for targets many turns away
  FastBeyond360,  // exactly from the start angles to the end angles, full turns included
  WorldAxisAdd,   // adds the end angles to the start rotation, about the world axes
  LocalAxisAdd,   // adds the end angles to the start rotation, about the object's own axes
};

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // overshoot for Back eases, amplitude for Elastic ones.
  Tween& SetEase(Ease ease, float overshootOrAmplitude);
  Tween& SetEase(Ease ease, float amplitude, float period);
  Tween& SetDelay(float seconds);
  // 1 (the default) plays once; -1 loops for ever; 0 reads as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // false keeps the tween after it completes, so that it can be restarted or changed.
  Tween& SetAutoKill(bool autoKill);
  // true: advances by unscaled time (runs while the game is paused by timeScale).
  Tween& SetUpdate(bool unscaled);
  // The end value reads as an offset from the start value (set before the tween begins).
  Tween& SetRelative(bool relative = true);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // New start (or end) value; the tween rewinds to its start, keeps playing or paused as it was,
  // and replays without its delay. newDuration > 0 also changes the duration. With
  // snapStartValue the start is re-read from the target now.
  Tween& ChangeStartValue(float v, float newDuration = -1.0f);
  Tween& ChangeStartValue(int v, float newDuration = -1.0f);
  Tween& ChangeStartValue(const Vector3& v, float newDuration = -1.0f);
  Tween& ChangeStartValue(const Color& v, float newDuration = -1.0f);
  Tween& ChangeEndValue(float v, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(int v, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(const Vector3& v, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(const Color& v, float newDuration = -1.0f, bool snapStartValue = false);

  // Resumes; no effect on a completed tween (Restart it instead).
  void Play();
  void Pause();
  // Back to the start value and playing; the delay runs again when includeDelay.
  void Restart(bool includeDelay = true);
  // Back to the start value, paused.
  void Rewind();
  // Jumps to the end of the last loop and calls back as a normal completion (a tween that
  // loops for ever jumps to the end of its current loop).
  void Complete();
  // Stops the tween for good; with complete it first jumps to the end as Complete does.
  void Kill(bool complete = false);

  bool IsActive() const;
  // Active, not paused and not yet complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds per loop, or over every loop (-1 for endless loops) when includeLoops.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the start (delay excluded), over every loop or within the current one.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation) : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
