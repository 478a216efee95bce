#pragma once
// A component with a life: the engine calls its hooks in the frame order of Engine::Tick.
// Awake once when its object first becomes active; OnEnable/OnDisable as it becomes
// active-and-enabled or stops being so; Start once before its first FixedUpdate or Update;
// OnDestroy when it is destroyed after having been awake.
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

struct InvokeId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Routines die when this behaviour is disabled, deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls in game time; they stop only when this behaviour is destroyed or cancelled.
  InvokeId Invoke(std::function<void()> fn, float delay);
  InvokeId InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(InvokeId id);
  bool IsInvoking() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // A named message (GameObject::SendMessage, animation events).
  virtual void OnMessage(std::string_view /*method*/) {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // The per-frame hooks a class overrides, found from the class itself: the engine calls a
  // behaviour only in the phases it has code for.
  enum Phase : uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
    kStartHook = 64,
    kAllPhases = 127,
  };
  template <class T>
  static constexpr uint8_t PhasesOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kFixedUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kLateUpdatePhase;
    using TriggerHook = void (Behaviour::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) m |= kTriggerEnterHook;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) m |= kTriggerStayHook;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) m |= kTriggerExitHook;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) m |= kStartHook;
    return m;
  }
  // Whether this behaviour's class has code for the hook or phase.
  bool Handles(Phase p) const { return (phases_ & p) != 0; }

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  friend class GameObject;
  // Brings Awake/OnEnable/OnDisable up to date with enabled and active-in-hierarchy.
  void Refresh();

  bool enabled_ = true;
  bool awoken_ = false;
  bool enableSent_ = false;
  bool started_ = false;
  bool destroyedSent_ = false;
  bool retired_ = false;
  size_t registryIndex_ = SIZE_MAX;
  uint8_t phases_ = kAllPhases;  // set by AddComponent before the behaviour is registered
  size_t phaseIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

}  // namespace engine
