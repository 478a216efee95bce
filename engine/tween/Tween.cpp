/*
 * Implements a tween handle that holds no animation state itself: it looks up its record through
 * TweenManager on each call and reads or changes that. When there is no record, setters and
 * controls do nothing and queries return false or zero, so a handle can still be called after its
 * tween has ended. Setters return the handle for chaining, while rewinding, completing and killing
 * are passed to the manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

// Leaves easeParams alone, so values given to an earlier overload still apply to the new curve.
Tween& Tween::SetEase(Ease ease) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->ease = ease;
  return *this;
}

// One number serves two curve families: Back reads it as overshoot and Elastic as amplitude. Both
// fields are written, so a later switch from Back to Elastic without parameters uses it as the
// amplitude.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->ease = ease;
  r->easeParams.overshoot = overshootOrAmplitude;
  r->easeParams.amplitude = overshootOrAmplitude;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->ease = ease;
  r->easeParams.amplitude = amplitude;
  r->easeParams.period = period;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->delay = std::max(seconds, 0.0f);
  return *this;
}

// The stored count is never 0: 0 becomes 1, and any negative count becomes -1, for which Duration
// reports no finite total.
Tween& Tween::SetLoops(int loops, LoopType type) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  r->loopType = type;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->unscaled = unscaled;
  return *this;
}

// Ignored without notice once the tween has started, so it has to be called while the chain is
// being set up.
Tween& Tween::SetRelative(bool relative) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  if (!r->started) r->relative = relative;
  return *this;
}

// Holds one callback: a second call replaces the first, and an empty function removes it. The
// three setters below work the same way.
Tween& Tween::OnComplete(std::function<void()> fn) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return *this;
  r->onKill = std::move(fn);
  return *this;
}

// The ChangeStartValue and ChangeEndValue overloads convert their argument with ToVec4, so all
// value types share one path in the manager. They check just manager_ here and pass the handle on,
// not a record.
Tween& Tween::ChangeStartValue(float v, float d) {
  if (manager_) manager_->SetStart(*this, TweenManager::ToVec4(v), d);
  return *this;
}
Tween& Tween::ChangeStartValue(int v, float d) {
  if (manager_) manager_->SetStart(*this, TweenManager::ToVec4(v), d);
  return *this;
}
Tween& Tween::ChangeStartValue(const Vector3& v, float d) {
  if (manager_) manager_->SetStart(*this, TweenManager::ToVec4(v), d);
  return *this;
}
Tween& Tween::ChangeStartValue(const Color& v, float d) {
  if (manager_) manager_->SetStart(*this, TweenManager::ToVec4(v), d);
  return *this;
}
Tween& Tween::ChangeEndValue(float v, float d, bool snap) {
  if (manager_) manager_->SetEnd(*this, TweenManager::ToVec4(v), d, snap);
  return *this;
}
Tween& Tween::ChangeEndValue(int v, float d, bool snap) {
  if (manager_) manager_->SetEnd(*this, TweenManager::ToVec4(v), d, snap);
  return *this;
}
Tween& Tween::ChangeEndValue(const Vector3& v, float d, bool snap) {
  if (manager_) manager_->SetEnd(*this, TweenManager::ToVec4(v), d, snap);
  return *this;
}
Tween& Tween::ChangeEndValue(const Color& v, float d, bool snap) {
  if (manager_) manager_->SetEnd(*this, TweenManager::ToVec4(v), d, snap);
  return *this;
}

// A completed tween is not resumed by this; Restart sets playing without that test.
void Tween::Play() {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  if (!r->complete) r->playing = true;
}

void Tween::Pause() {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  r->playing = false;
}

// The playing flag is set after the manager's Rewind, so the tween runs whatever state it was in.
// With includeDelay the time already waited is cleared too, and the delay is served again in full.
void Tween::Restart(bool includeDelay) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  manager_->Rewind(*r);
  if (includeDelay) r->delayElapsed = 0.0;
  r->playing = true;
}

// Differs from Restart with the delay included in that the tween is left paused.
void Tween::Rewind() {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  manager_->Rewind(*r);
  r->delayElapsed = 0.0;
  r->playing = false;
}

void Tween::Complete() {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  manager_->CompleteRecord(*r);
}

void Tween::Kill(bool complete) {
  auto* r = TweenManager::RecordOf(*this);
  if (!r) return;
  manager_->KillRecord(*r, complete, false);
}

bool Tween::IsActive() const { return TweenManager::RecordOf(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const auto* r = TweenManager::RecordOf(*this);
  return r && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
  const auto* r = TweenManager::RecordOf(*this);
  return r && r->complete;
}

// A duration of 2 with 3 loops gives 6, and endless loops give -1, so callers must check the sign
// before using the total. The delay is not counted.
float Tween::Duration(bool includeLoops) const {
  const auto* r = TweenManager::RecordOf(*this);
  if (!r) return 0.0f;
  if (!includeLoops) return r->duration;
  return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

// The record's elapsed time runs on across loops; without includeLoops the result is the position
// within the current one.
float Tween::Elapsed(bool includeLoops) const {
  const auto* r = TweenManager::RecordOf(*this);
  if (!r) return 0.0f;
  // Also keeps a zero duration away from the division below.
  if (includeLoops || r->duration <= 0.0f) return static_cast<float>(r->elapsed);
  // Must come before the remainder: after 3 loops of 2 seconds the remainder of 6 would be 0,
  // while a finished tween should read as 2.
  if (r->complete) return r->duration;
  // For a duration of 2 and 5 seconds elapsed, floor(2.5) * 2 is 4, which leaves 1.
  return static_cast<float>(r->elapsed - std::floor(r->elapsed / r->duration) * r->duration);
}

int Tween::CompletedLoops() const {
  const auto* r = TweenManager::RecordOf(*this);
  return r ? r->completedLoops : 0;
}

}  // namespace engine
