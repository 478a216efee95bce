/*
 * Runs tweens as pooled records that handles reach by index and generation. FrameUpdate walks the
 * active list in creation order: it uses up the delay, lets Startup capture the start value, then
 * has Goto turn elapsed time into a value, write it to the target and call back. Killing only
 * marks a record; the sweep at the end of FrameUpdate unlinks it and recycles its slot, so a
 * record keeps its identity while callbacks run. Record references are held across callbacks that
 * may create tweens, so growing records_ must not move its elements. Records are also chained by
 * target slot, which lets Kill find an object's tweens without a full scan.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Slack in seconds, so that summed frame times landing a rounding error short of a delay or an end
// still count as reaching it.
constexpr double kTimeEpsilon = 1e-6;

bool IsAxisAdd(RotateMode m) { return m == RotateMode::LocalAxisAdd || m == RotateMode::WorldAxisAdd; }

bool IsRotation(TransformChannel c) { return c == TransformChannel::Rotation || c == TransformChannel::LocalRotation; }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

// Shortest way round per axis, as rotation tweens have always done it: end angles above 360
// wrap, then a difference over half a turn is taken the other way by one turn. A difference of
// half a turn give or take rounding (a start read back as 180.00002) keeps the way it was given.
Vector3 FastRotationChange(Vector3 start, Vector3 end) {
  constexpr float kHalfTurnSlack = 1e-3f;
  Vector3 change;
  for (int i = 0; i < 3; ++i) {
    if (end[i] > 360.0f) end[i] = std::fmod(end[i], 360.0f);
    float c = end[i] - start[i];
    float a = std::fabs(c);
    // From 350 to 10 the difference is -340, so the change becomes +20 and the tween runs on to
    // 370.
    if (a > 180.0f + kHalfTurnSlack) c = c > 0.0f ? -(360.0f - a) : 360.0f - a;
    change[i] = c;
  }
  return change;
}

}  // namespace

TweenManager::TweenManager(Engine& /*engine*/) {
  // Slots for a busy moment's tweens made up front (the lowest handed out first, as a growing
  // list would): a tween made in play adds no memory.
  for (size_t i = 0; i < kRoom; ++i) records_.emplace_back();
  active_.reserve(kRoom);
  free_.reserve(kRoom);
  for (size_t i = kRoom; i-- > 0;) free_.push_back(static_cast<uint32_t>(i));
}

TweenManager::~TweenManager() = default;

// ---- creation ----

TweenManager::Record& TweenManager::Allocate(Tween& handle) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  // The generation has to outlive the reset: it is what tells handles to the slot's earlier tweens
  // from the new one.
  uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.alive = true;
  active_.push_back(index);
  handle = Tween(this, index, generation);
  return r;
}

// Appends the record to the chain of its target's slot. Call it after Allocate, whose reset would
// wipe the links. A null target leaves the tween unchained and not tied to the life of an object.
void TweenManager::SetTarget(uint32_t index, const Object* target) {
  Record& r = records_[index];
  r.hasTarget = target != nullptr;
  if (!target) return;
  r.target = target->handle();
  const uint32_t slot = r.target.index;
  // Sized to the object table at once, so that a tween made in play rarely grows it.
  if (slot >= bySlot_.size()) bySlot_.resize(std::max<size_t>(slot + 1, detail::g_objectSlotCount));
  SlotChain& chain = bySlot_[slot];
  r.prevSameSlot = chain.tail;
  r.nextSameSlot = kNoSlot;
  if (chain.tail == kNoSlot)
    chain.head = index;
  else
    records_[chain.tail].nextSameSlot = index;
  chain.tail = index;
}

void TweenManager::Unlink(uint32_t index) {
  // Needs the record's target and links intact, so the sweep calls it before resetting the record.
  // It uses only the slot index, so it works after the target object is gone.
  Record& r = records_[index];
  if (!r.hasTarget) return;
  SlotChain& chain = bySlot_[r.target.index];
  if (r.prevSameSlot == kNoSlot)
    chain.head = r.nextSameSlot;
  else
    records_[r.prevSameSlot].nextSameSlot = r.nextSameSlot;
  if (r.nextSameSlot == kNoSlot)
    chain.tail = r.prevSameSlot;
  else
    records_[r.nextSameSlot].prevSameSlot = r.prevSameSlot;
}

Tween TweenManager::Create(Kind kind, Object* target, std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end,
                           float duration, uint8_t axes) {
  Tween h;
  Record& r = Allocate(h);
  r.kind = kind;
  SetTarget(h.index_, target);
  r.get = std::move(get);
  r.set = std::move(set);
  r.end = end;
  // A negative duration becomes zero, which Goto treats as finished on its first step. The target
  // is not read here; that waits for Startup.
  r.duration = std::max(duration, 0.0f);
  r.axes = axes;
  return h;
}

Tween TweenManager::CreatePunch(Object* target, std::function<Vector4()> get, std::function<void(const Vector4&)> set, Transform* t,
                                TransformChannel channel, const Vector3& punch, float duration, int vibrato, float elasticity) {
  Tween h;
  Record& r = Allocate(h);
  r.kind = Kind::Punch;
  // With a Transform, Read and Write go through the channel and ignore get and set, and the
  // Transform replaces whatever target was passed.
  if (t) {
    r.transformBound = true;
    r.channel = channel;
    target = t;
  }
  SetTarget(h.index_, target);
  r.get = std::move(get);
  r.set = std::move(set);
  r.end = Vector4(punch, 0.0f);
  r.duration = std::max(duration, 0.0f);
  r.vibrato = vibrato;
  r.elasticity = math::Clamp01(elasticity);
  r.axes = axis::X | axis::Y | axis::Z;
  return h;
}

Tween TweenManager::TweenTransform(Transform* t, TransformChannel channel, const Vector3& end, float duration, uint8_t axes, RotateMode mode) {
  if (!t) return {};
  Tween h;
  Record& r = Allocate(h);
  // Rotation channels get their own kind because their changes may take the short way round or add
  // to a start rotation, which plain vectors must not do.
  r.kind = IsRotation(channel) ? Kind::Euler : Kind::Vec3;
  r.transformBound = true;
  r.channel = channel;
  r.rotateMode = mode;
  r.axes = axes;
  SetTarget(h.index_, t);
  r.end = Vector4(end, 0.0f);
  r.duration = std::max(duration, 0.0f);
  return h;
}

Tween TweenManager::PunchTransform(Transform* t, TransformChannel channel, const Vector3& punch, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return CreatePunch(nullptr, nullptr, nullptr, t, channel, punch, duration, vibrato, elasticity);
}

// ---- reading and writing the target ----

TweenManager::Record* TweenManager::Find(const Tween& t) {
  if (t.manager_ != this || t.index_ >= records_.size()) return nullptr;
  Record& r = records_[t.index_];
  // Between a kill and the sweep the generation still matches and only alive rejects the handle;
  // once the slot is reused, only the generation does.
  return r.alive && r.generation == t.generation_ ? &r : nullptr;
}

// Read and Write use a bound Transform without a null check, so callers must test this first.
bool TweenManager::TargetAlive(Record& r) { return !r.hasTarget || detail::Resolve(r.target) != nullptr; }

Vector4 TweenManager::Read(Record& r) {
  if (!r.transformBound) return r.get ? r.get() : Vector4(0.0f);
  auto* t = static_cast<Transform*>(detail::Resolve(r.target));
  switch (r.channel) {
    case TransformChannel::Position: return Vector4(t->position(), 0.0f);
    case TransformChannel::LocalPosition: return Vector4(t->localPosition(), 0.0f);
    case TransformChannel::Rotation: return Vector4(t->eulerAngles(), 0.0f);
    case TransformChannel::LocalRotation: return Vector4(t->localEulerAngles(), 0.0f);
    case TransformChannel::Scale: return Vector4(t->localScale(), 0.0f);
  }
  return Vector4(0.0f);
}

void TweenManager::Write(Record& r, const Vector4& value) {
  Vector4 v = value;
  // Axes outside the mask are re-read at each write, so other code can keep moving them while the
  // tween runs. Axis-add values are angles to add, not absolute angles, so current angles must not
  // be mixed into them.
  if (r.axes != axis::All && !(r.kind == Kind::Euler && IsAxisAdd(r.rotateMode))) {
    Vector4 cur = Read(r);
    for (int i = 0; i < 4; ++i)
      if (!(r.axes & (1 << i))) v[i] = cur[i];
  }
  if (!r.transformBound) {
    if (r.set) r.set(v);
    return;
  }
  auto* t = static_cast<Transform*>(detail::Resolve(r.target));
  Vector3 v3(v);
  switch (r.channel) {
    case TransformChannel::Position: t->SetPosition(v3); break;
    case TransformChannel::LocalPosition: t->SetLocalPosition(v3); break;
    case TransformChannel::Scale: t->SetLocalScale(v3); break;
    case TransformChannel::Rotation:
    case TransformChannel::LocalRotation: {
      Quaternion q;
      // The order of the product picks the axes: the right-hand rotation applies first, so added
      // angles on the right turn about the object's own axes and on the left about the fixed ones.
      if (r.kind == Kind::Euler && r.rotateMode == RotateMode::LocalAxisAdd)
        q = r.startRotation * math::Euler(v3);
      else if (r.kind == Kind::Euler && r.rotateMode == RotateMode::WorldAxisAdd)
        q = math::Euler(v3) * r.startRotation;
      else
        q = math::Euler(v3);
      if (r.channel == TransformChannel::Rotation)
        t->SetRotation(q);
      else
        t->SetLocalRotation(q);
      break;
    }
  }
}

// Runs once, when the delay is over, so the start is where the target is at that moment. A start
// given earlier through SetStart is kept.
void TweenManager::Startup(Record& r) {
  r.started = true;
  if (r.kind == Kind::Euler && IsAxisAdd(r.rotateMode)) {
    auto* t = static_cast<Transform*>(detail::Resolve(r.target));
    r.startRotation = r.channel == TransformChannel::Rotation ? t->rotation() : t->localRotation();
    // The captured rotation is the base that Write multiplies by, so the tweened angles run from
    // zero to end. End is already an offset, hence relative is switched off.
    r.start = Vector4(0.0f);
    r.relative = false;
  } else if (!r.startSet) {
    r.start = Read(r);
  }
  if (r.relative && r.kind != Kind::Punch) {
    // End becomes absolute: start 10 with a relative end of 400 gives 410. The relative flag stays
    // set so that ComputeChange keeps the full 400 degrees instead of shortening them to 40.
    r.end = r.start + r.end;
  }
  ComputeChange(r);
}

void TweenManager::ComputeChange(Record& r) {
  if (r.kind == Kind::Punch) {
    r.change = r.end;
  } else if (r.kind == Kind::Euler && r.rotateMode == RotateMode::Fast && !r.relative) {
    r.change = Vector4(FastRotationChange(Vector3(r.start), Vector3(r.end)), 0.0f);
  } else {
    r.change = r.end - r.start;
  }
}

Vector4 TweenManager::ValueAt(const Record& r, float tn, int loopIndex) const {
  if (r.kind == Kind::Punch) {
    // At least two segments, one out and one back. Vibrato 10 over 0.5 seconds gives five.
    const int n = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
    const Vector3 dir(r.end);
    const float strength = glm::length(dir);
    auto targetOf = [&](int i) -> Vector3 {
      if (i >= n - 1) return Vector3(0.0f);
      // With five segments, strength 1 and elasticity 1 the targets are 1, -0.8, 0.6, -0.4 and 0
      // along the punch. Elasticity scales only the backward swings; at 0 they stop at the start
      // value.
      float s = strength - strength / static_cast<float>(n) * static_cast<float>(i);
      if (i == 0) return dir;
      return i % 2 ? -ClampMagnitude(dir, s * r.elasticity) : ClampMagnitude(dir, s);
    };
    // Segment i lasts in proportion to i + 1, so the shake slows as it dies down.
    const float denom = static_cast<float>(n * (n + 1));
    // Finds the segment holding tn. For five segments denom is 30 and the segments end at 2/30,
    // 6/30, 12/30, 20/30 and 1; the ease then runs afresh inside each one.
    int i = 0;
    while (i < n - 1 && tn > static_cast<float>((i + 1) * (i + 2)) / denom) ++i;
    float c0 = static_cast<float>(i * (i + 1)) / denom, c1 = static_cast<float>((i + 1) * (i + 2)) / denom;
    float u = math::Clamp01((tn - c0) / (c1 - c0));
    Vector3 from = i == 0 ? Vector3(0.0f) : targetOf(i - 1), to = targetOf(i);
    return r.start + Vector4(from + (to - from) * EaseEvaluate(r.ease, u, r.easeParams), 0.0f);
  }
  float k = EaseEvaluate(r.ease, tn, r.easeParams);
  // Each finished loop adds one whole change: halfway through the third loop a linear ease gives k
  // = 2.5.
  if (r.loopType == LoopType::Incremental) k += static_cast<float>(loopIndex);
  if (k == 0.0f) return r.start;
  // Land exactly on the end value rather than on start + change.
  if (k == 1.0f && r.kind != Kind::Euler) return r.end;
  return r.start + r.change * k;
}

// ---- time ----

bool TweenManager::Goto(Record& r, double elapsed, bool callbacks) {
  // Places the tween at an absolute elapsed time, so a long frame may cross several loops. The
  // value is written once, but onStepComplete runs per loop crossed. With duration 0.5 and elapsed
  // 1.2, loopIndex is 2 and tn 0.4. False means the tween died in a callback or was auto-killed
  // here.
  const bool endless = r.loops < 0;
  const int loops = endless ? INT_MAX : r.loops;
  bool done;
  int loopIndex;
  float tn;
  // Handled first because the loop arithmetic below divides by the duration. An endless tween of
  // zero length completes as a single loop.
  if (r.duration <= 0.0f) {
    done = true;
    loopIndex = endless ? 0 : loops - 1;
    tn = 1.0f;
  } else if (!endless && elapsed + kTimeEpsilon >= static_cast<double>(r.duration) * loops) {
    done = true;
    elapsed = static_cast<double>(r.duration) * loops;
    // The end belongs to the last loop at tn = 1, not to the start of a further loop as the floor
    // below would have it.
    loopIndex = loops - 1;
    tn = 1.0f;
  } else {
    done = false;
    double li = std::floor(elapsed / r.duration);
    // Capped so that the cast to int cannot overflow on an endless tween with a tiny duration.
    loopIndex = li >= static_cast<double>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(li);
    tn = static_cast<float>(std::clamp((elapsed - li * r.duration) / r.duration, 0.0, 1.0));
  }
  const int completed = done ? (endless ? 1 : loops) : loopIndex;
  const int steps = std::max(0, completed - r.completedLoops);
  r.completedLoops = completed;
  r.elapsed = elapsed;
  // Odd loops run backwards, so a two-loop yoyo completes on its start value.
  if (r.loopType == LoopType::Yoyo && loopIndex % 2 == 1) tn = 1.0f - tn;
  Write(r, ValueAt(r, tn, loopIndex));
  if (done) {
    // Set before any callback runs, so that a callback which rewinds the tween can clear it; the
    // checks of r.complete below then skip onComplete or the auto-kill.
    r.complete = true;
    r.playing = false;
  }
  if (!callbacks) return true;

  Call(r, &Record::onUpdate);
  if (!r.alive) return false;
  for (int i = 0; i < steps && r.alive; ++i) Call(r, &Record::onStepComplete);
  if (!r.alive) return false;
  if (done && r.complete) {
    Call(r, &Record::onComplete);
    if (!r.alive) return false;
    // A callback that restarted the tween keeps it.
    if (r.complete && r.autoKill) {
      KillRecord(r, false, false);
      return false;
    }
  }
  return true;
}

void TweenManager::Call(Record& r, std::function<void()> Record::*field) {
  if (!(r.*field)) return;
  // Moved out while it runs, so that it may replace itself or kill its tween.
  std::function<void()> fn = std::move(r.*field);
  r.*field = nullptr;
  const uint32_t generation = r.generation;
  fn();
  // Put back only if the same tween is still alive and the callback did not install a successor in
  // this field.
  if (r.alive && r.generation == generation && !(r.*field)) r.*field = std::move(fn);
}

// Leaves playing and the delay already served untouched, and runs no callbacks. Before Startup
// there is no captured start value to write.
void TweenManager::Rewind(Record& r) {
  r.elapsed = 0.0;
  r.completedLoops = 0;
  r.complete = false;
  if (r.started && TargetAlive(r)) Write(r, ValueAt(r, 0.0f, 0));
}

void TweenManager::CompleteRecord(Record& r) {
  if (!TargetAlive(r)) {
    KillRecord(r, false, true);
    return;
  }
  if (r.complete) return;
  // Completing during the delay skips the rest of it, but the start must still be captured, since
  // ValueAt needs start and change.
  if (!r.started) {
    r.delayElapsed = r.delay;
    Startup(r);
  }
  // An endless tween ends with its current loop: duration 0.5 and elapsed 1.2 give 3 loops, ending
  // at 1.5. The 1e9 cap keeps the count within int.
  if (r.loops < 0) r.loops = r.duration > 0.0f ? static_cast<int>(std::min(std::floor(r.elapsed / r.duration) + 1.0, 1e9)) : 1;
  Goto(r, static_cast<double>(r.duration) * r.loops, true);
}

void TweenManager::KillRecord(Record& r, bool complete, bool silent) {
  if (!r.alive) return;
  if (complete && !silent) {
    CompleteRecord(r);
    // Completion may already have auto-killed the tween through Goto; going on would kill it
    // twice.
    if (!r.alive) return;
  }
  std::function<void()> onKill = std::move(r.onKill);
  r.onKill = nullptr;
  // Cleared before onKill runs, so handles read as inactive inside it and a nested kill returns at
  // once. Silent kills, used when the target is gone, skip onKill.
  r.alive = false;
  r.playing = false;
  needsSweep_ = true;
  if (!silent && onKill) onKill();
}

void TweenManager::FrameUpdate(float deltaTime, float unscaledDeltaTime) {
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[active_[i]];
    if (!r.alive) continue;
    if (!TargetAlive(r)) {
      KillRecord(r, false, true);
      continue;
    }
    if (!r.playing || r.complete) continue;
    double d = r.unscaled ? unscaledDeltaTime : deltaTime;
    // Stopped time leaves tweens untouched, except those of zero duration, which need no time to
    // finish.
    if (d <= 0.0 && r.duration > 0.0f) continue;
    if (r.delayElapsed < r.delay) {
      r.delayElapsed += d;
      if (r.delayElapsed + kTimeEpsilon < r.delay) continue;
      // Time left over from the delay is played: 0.19 of a 0.2 delay served plus a 0.03 frame
      // leaves 0.02 for the tween.
      d = std::max(0.0, r.delayElapsed - r.delay);
      r.delayElapsed = r.delay;
    }
    if (!r.started) Startup(r);
    Goto(r, r.elapsed + d, true);
  }
  if (!needsSweep_) return;
  needsSweep_ = false;
  // Compacts the list in place and keeps its order, on which the order of callbacks depends.
  size_t w = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t index = active_[i];
    Record& r = records_[index];
    if (r.alive) {
      active_[w++] = index;
      continue;
    }
    // Release captures now; the bumped generation orphans every handle to the old tween.
    Unlink(index);
    uint32_t generation = r.generation + 1;
    r = Record{};
    // Zero is skipped when the counter wraps, as it is the generation of a default handle.
    r.generation = generation == 0 ? 1 : generation;
    free_.push_back(index);
  }
  active_.resize(w);
}

// ---- bulk ----

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectHandle h = target->handle();
  if (h.index >= bySlot_.size()) return 0;
  // Only the sweep unlinks, so the chain holds still while callbacks run; tweens they make join
  // after the last one here and are spared, as they would be in a pass over every tween.
  const uint32_t last = bySlot_[h.index].tail;
  int count = 0;
  for (uint32_t i = bySlot_[h.index].head; i != kNoSlot;) {
    Record& r = records_[i];
    // The chain is per slot, so it may hold dead tweens or ones made for another object in the
    // same slot; the full handle comparison leaves those out.
    if (r.alive && r.target == h) {
      KillRecord(r, complete, false);
      ++count;
    }
    if (i == last) break;
    i = r.nextSameSlot;
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  // The count is fixed up front, so tweens made by callbacks of this pass survive it.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[active_[i]];
    if (r.alive) {
      KillRecord(r, complete, false);
      ++count;
    }
  }
  return count;
}

size_t TweenManager::activeCount() const {
  // Killed tweens stay listed until the next sweep, so the list's size would count too many.
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [&](uint32_t i) { return records_[i].alive; }));
}

// ---- handle operations ----

void TweenManager::SetStart(const Tween& t, const Vector4& v, float newDuration) {
  Record* r = Find(t);
  if (!r) return;
  if (newDuration > 0.0f) r->duration = newDuration;
  r->start = v;
  // Tells a later Startup to keep this value instead of reading the target.
  r->startSet = true;
  if (!r->started) return;
  ComputeChange(*r);
  Rewind(*r);
}

void TweenManager::SetEnd(const Tween& t, const Vector4& v, float newDuration, bool snapStart) {
  Record* r = Find(t);
  if (!r) return;
  if (newDuration > 0.0f) r->duration = newDuration;
  r->end = v;
  // The new end is absolute; with the flag left on, a later Startup would add the start value to
  // it.
  r->relative = false;
  if (snapStart && TargetAlive(*r)) {
    r->start = Read(*r);
    r->startSet = true;
    if (!r->started) Startup(*r);
  }
  if (!r->started) return;
  ComputeChange(*r);
  Rewind(*r);
}

}  // namespace engine
