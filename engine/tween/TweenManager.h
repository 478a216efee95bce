#pragma once
// TweenManager: the engine system that runs every tween (engine.GetSystem<TweenManager>()).
// It advances tweens in frame phase 4, before the animators (order -100).
//
// The generic core is a value read through a getter and written through a setter; the value is
// a float, an int (rounded on write), a Vector3 or a Color. A tween may name a target object
// (held as a Ref): once that object is destroyed the tween is killed silently, with no callback,
// and its getter and setter are never called again, so they may capture the target raw.
// Shortcuts for other components are one-liners on top of To / ToAlpha, for example:
//   Tween DOFillAmount(Image* img, float end, float d) {
//     return img->engine().GetSystem<TweenManager>().To(img, [img] { return img->fillAmount(); },
//                                                       [img](float v) { img->SetFillAmount(v); }, end, d);
//   }
// (TweenShortcuts.h has the Transform shortcuts and the DOColor / DOFade helpers.)
//
// Allocation: tween slots are pooled; a transform tween, or a generic one whose getter and
// setter capture no more than two pointers, allocates nothing once the pool has grown.
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Transform;

// What of a Transform a transform tween drives.
enum class TransformChannel { Position, LocalPosition, Rotation, LocalRotation, Scale };

// Components of a value a tween writes; the others are read back live from the target.
namespace axis {
constexpr uint8_t X = 1, Y = 2, Z = 4, W = 8, All = 15;
}

class TweenManager final : public EngineSystem {
 public:
  static constexpr size_t kRoom = 256;
  explicit TweenManager(Engine& engine);  // as Engine::GetSystem makes it
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  int order() const override { return -100; }
  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;

  // Value tweens. The value type comes from the getter: float, int, Vector3 or Color.
  template <class G, class S>
  Tween To(G getter, S setter, std::type_identity_t<std::decay_t<std::invoke_result_t<G&>>> end, float duration) {
    return To(nullptr, std::move(getter), std::move(setter), end, duration);
  }
  template <class G, class S>
  Tween To(Object* target, G getter, S setter, std::type_identity_t<std::decay_t<std::invoke_result_t<G&>>> end, float duration) {
    using V = std::decay_t<std::invoke_result_t<G&>>;
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vector3> || std::is_same_v<V, Color>,
                  "tweens drive float, int, Vector3 or Color values");
    return Create(KindOf<V>(), target, Wrap<V>(std::move(getter)), Unwrap<V>(std::move(setter)), ToVec4(end), duration, axis::All);
  }
  // Only the alpha of a colour; red, green and blue stay as the target has them.
  template <class G, class S>
  Tween ToAlpha(Object* target, G getter, S setter, float endAlpha, float duration) {
    return Create(Kind::Color, target, Wrap<Color>(std::move(getter)), Unwrap<Color>(std::move(setter)), Vector4(0, 0, 0, endAlpha), duration,
                  axis::W);
  }
  // A Vector3 that shakes about its start value: out to `punch`, back past the start by
  // elasticity (0..1) of that, and so on `vibrato` times a second, shrinking to rest at the start.
  template <class G, class S>
  Tween Punch(Object* target, G getter, S setter, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
    return CreatePunch(target, Wrap<Vector3>(std::move(getter)), Unwrap<Vector3>(std::move(setter)), nullptr, TransformChannel::Position, punch,
                       duration, vibrato, elasticity);
  }

  // Transform tweens (TweenShortcuts.h wraps them as DOMove, DORotate...). Rotation channels
  // take Euler angles in degrees. RotateMode::Fast turns the short way: end angles above 360
  // are wrapped into [0, 360], then any axis more than 180 degrees away is brought one turn
  // nearer, so a target several turns below the start still spins all but one of those turns.
  // A null transform gives an inactive tween.
  Tween TweenTransform(Transform* t, TransformChannel channel, const Vector3& end, float duration, uint8_t axes = axis::All,
                       RotateMode mode = RotateMode::Fast);
  Tween PunchTransform(Transform* t, TransformChannel channel, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

  // Kills every tween whose target is `target`; returns how many.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  // Tweens alive (playing, paused or waiting), for tests and the inspector.
  size_t activeCount() const;

 private:
  friend class Tween;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  enum class Kind : uint8_t { Float, Int, Vec3, Color, Euler, Punch };

  struct Record {
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Float;
    bool transformBound = false;  // target is a Transform driven through `channel`
    TransformChannel channel = TransformChannel::Position;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axes = axis::All;
    bool hasTarget = false;
    ObjectHandle target;
    // Neighbours among the tweens whose target sits in the same object slot, in creation order.
    uint32_t prevSameSlot = kNoSlot, nextSameSlot = kNoSlot;
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    Vector4 start{0.0f}, end{0.0f}, change{0.0f};
    Quaternion startRotation{1, 0, 0, 0};  // axis-add rotations
    int vibrato = 10;                      // punch
    float elasticity = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseParams easeParams;
    bool relative = false;
    bool autoKill = true;
    bool unscaled = false;
    bool playing = true;
    bool started = false;   // start value captured
    bool startSet = false;  // start given by ChangeStartValue
    bool complete = false;
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    int completedLoops = 0;
    std::function<void()> onComplete, onUpdate, onStepComplete, onKill;
  };

  template <class V>
  static constexpr Kind KindOf() {
    if constexpr (std::is_same_v<V, float>)
      return Kind::Float;
    else if constexpr (std::is_same_v<V, int>)
      return Kind::Int;
    else if constexpr (std::is_same_v<V, Vector3>)
      return Kind::Vec3;
    else
      return Kind::Color;
  }
  static Vector4 ToVec4(float v) { return {v, 0, 0, 0}; }
  static Vector4 ToVec4(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static Vector4 ToVec4(const Vector3& v) { return {v, 0}; }
  static Vector4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  template <class V>
  static V FromVec4(const Vector4& v) {
    if constexpr (std::is_same_v<V, float>)
      return v.x;
    else if constexpr (std::is_same_v<V, int>)
      return static_cast<int>(std::lround(v.x));
    else if constexpr (std::is_same_v<V, Vector3>)
      return Vector3(v);
    else
      return Color(v.x, v.y, v.z, v.w);
  }
  template <class V, class G>
  static std::function<Vector4()> Wrap(G g) {
    return [g = std::move(g)]() mutable { return ToVec4(static_cast<V>(g())); };
  }
  template <class V, class S>
  static std::function<void(const Vector4&)> Unwrap(S s) {
    return [s = std::move(s)](const Vector4& v) mutable { s(FromVec4<V>(v)); };
  }

  Tween Create(Kind kind, Object* target, std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end, float duration,
               uint8_t axes);
  Tween CreatePunch(Object* target, std::function<Vector4()> get, std::function<void(const Vector4&)> set, Transform* t, TransformChannel channel,
                    const Vector3& punch, float duration, int vibrato, float elasticity);
  Record& Allocate(Tween& handle);
  // Aims a fresh record at `target` and files it under the target's object slot.
  void SetTarget(uint32_t index, const Object* target);
  void Unlink(uint32_t index);

  Record* Find(const Tween& t);
  static Record* RecordOf(const Tween& t) { return t.manager_ ? t.manager_->Find(t) : nullptr; }
  bool TargetAlive(Record& r);
  void Startup(Record& r);
  void ComputeChange(Record& r);
  Vector4 Read(Record& r);
  void Write(Record& r, const Vector4& v);
  Vector4 ValueAt(const Record& r, float normalisedTime, int loopIndex) const;
  // Moves to `elapsed` seconds (delay excluded) and writes the value; returns false when the
  // tween died along the way.
  bool Goto(Record& r, double elapsed, bool callbacks);
  void Rewind(Record& r);
  void CompleteRecord(Record& r);
  void KillRecord(Record& r, bool complete, bool silent);
  void Call(Record& r, std::function<void()> Record::*field);

  // Handle operations (Tween's members forward here).
  void SetStart(const Tween& t, const Vector4& v, float newDuration);
  void SetEnd(const Tween& t, const Vector4& v, float newDuration, bool snapStart);

  std::deque<Record> records_;    // stable addresses: callbacks may add tweens mid-update
  std::vector<uint32_t> active_;  // live slots in creation order
  std::vector<uint32_t> free_;
  // Per object slot, the first and last tween aimed at it (dead ones until the sweep), so that
  // killing one target's tweens walks those alone: a crowd changing model kills per monster.
  struct SlotChain {
    uint32_t head = kNoSlot, tail = kNoSlot;
  };
  std::vector<SlotChain> bySlot_;
  bool needsSweep_ = false;
};

}  // namespace engine
