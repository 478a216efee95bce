#pragma once
// Plays an AnimatorController on its GameObject: parameters, one state machine per layer,
// transitions, animation events and state behaviours. The AnimatorSystem advances every
// enabled animator once per frame (after tweens); a disabled or inactive animator neither
// moves nor fires events, and keeps the last pose it wrote.
//
// Pose: every (transform, property) a clip of the controller animates is bound on the first
// step (by name or path below this object, "" = this object) and written every step from the
// rest pose captured at binding plus the blended offsets: layer 0 sets the base, each higher
// layer overrides the channels it animates by its weight. Those channels belong to the
// animator; a missing child is skipped.
//
// Events: each pass of a clip sends every event it crosses once, in time order, also when one
// step crosses several (at most 256 passes per step), from layers of weight > 0 only.
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  // Play's normalizedTime default: restart a different state, keep the time of the same one.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  explicit Animator(std::shared_ptr<RuntimeAnimatorController> controller);
  ~Animator() override;

  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  float speed = 1.0f;  // multiplies every state's speed; below 0 counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool fireEvents = true;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Swapping starts over: parameters, layer weights and states take the new controller's
  // defaults, the pose returns to rest and is bound again. Setting the same one does nothing.
  // A controller that animates the same paths and properties as the old one (AnimatesLike)
  // keeps the transforms found for the old one when every path was found and, at the next
  // step, each still leads to the same one: only the rest pose is taken again then. After
  // adding children whose names shadow bound ones, call Rebind.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

  // Parameters. An unknown name or a wrong type is warned about once and ignored (getters
  // return 0 / false). Triggers stay set until a transition consumes them or ResetTrigger.
  // `nameForLog` only names the parameter in warnings.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int hash, bool value, std::string_view nameForLog = {});
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int hash, std::string_view nameForLog = {}) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int hash, float value, std::string_view nameForLog = {});
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int hash, std::string_view nameForLog = {}) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int hash, int value, std::string_view nameForLog = {});
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int hash, std::string_view nameForLog = {}) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int hash, std::string_view nameForLog = {});
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int hash, std::string_view nameForLog = {});
  bool HasParameter(int hash) const;
  int parameterCount() const;

  // Layers. Weights are clamped to [0, 1]; layer 0 always plays at full weight.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;

  // Switches at once (any crossfade ends). layer -1: the first layer that has the state.
  // An unknown state is warned about and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Fades from the current state into this one over `durationSeconds`.
  void CrossFade(std::string_view stateName, float durationSeconds, int layer = -1, float normalizedTime = 0.0f) {
    CrossFade(StringToHash(stateName), durationSeconds, layer, normalizedTime);
  }
  void CrossFade(int stateHash, float durationSeconds, int layer = -1, float normalizedTime = 0.0f);

  // Puts the bound transforms back at rest and binds again on the next step (after the
  // hierarchy under the animator changed).
  void Rebind();

  // The first state behaviour instance of this type, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // One step of `deltaTime` seconds (the AnimatorSystem calls it; tests may too). Does
  // nothing while the animator is disabled or inactive.
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct LayerRuntime {
    int state = -1;
    double time = 0.0;  // normalised, counts passes
    bool fresh = true;  // no step yet since the state began: events at its start time fire
    bool entered = false;
    int prevState = -1;  // the state being faded out, or -1
    double prevTime = 0.0;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
    int stateCount = 0;
  };
  struct StateRuntime {
    const AnimatorState* data = nullptr;
    int behaviourBegin = 0, behaviourEnd = 0;
    int channelBegin = 0, channelEnd = 0;  // into channelSlots_, filled at binding
  };
  struct BoundTransform {
    Ref<Transform> transform;
    Vector3 restPosition{0};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1};
    int path = -1;  // the first of the controller's paths that found it
  };
  struct Slot {
    int bound = -1;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Vector3 vec{0};          // blended offset (position, scale)
    Quaternion rot{1, 0, 0, 0};
    Vector3 layerVec{0};     // this layer's value while blending
    Quaternion layerRot{1, 0, 0, 0};
    uint32_t stamp = 0;
    uint8_t mark = 0;
  };
  struct Retired {
    std::shared_ptr<RuntimeAnimatorController> controller;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };

  friend class AnimatorSystem;

  enum class Hook { Enter, Update, Exit };
  static constexpr int kLayerWarningKey = -0x40000000;

  // Rebuilds the run-time data if the controller was recompiled since it was taken.
  void Sync();
  // keepBinding: the bound transforms stay (see SetRuntimeAnimatorController).
  void Build(bool keepBinding = false);
  // Drops the transforms found for the controller's paths: the next step binds afresh.
  void ForgetBinding();
  // Lets go of the controller's run-time data; the behaviour instances move to retired_.
  void Retire(bool exitStateMachine, bool restorePose, bool keepBinding = false);
  bool CanKeepBinding(const RuntimeAnimatorController* next) const;
  // Whether each bound transform is still what its path finds (checked when the kept binding
  // is first used, as binding afresh would look then).
  bool BindingHolds() const;
  void BindTransforms();
  // The kept binding's rest pose, read again where the parts stand now.
  void CaptureRest();
  void RestorePose();
  void ApplyPose();
  void SampleState(int layer, int state, double time, float towards, uint8_t mark);
  void FinishLayer(int layer, int state, float weight, bool fadeOutOnly, float towards);

  ParamValue* Param(int hash, uint8_t types, std::string_view op, std::string_view name) const;
  void WarnOnce(int key, std::string_view what, std::string_view name) const;
  int ResolveLayer(int layer, int stateHash) const;
  StateRuntime& StateRt(int layer, int state) { return states_[static_cast<size_t>(layerStateBase_[static_cast<size_t>(layer)] + state)]; }
  float StateSpeed(const AnimatorState& s) const;
  float SpeedMultiplier(const AnimatorState& s) const;

  // Each returns false when a callback destroyed or re-pointed the animator (and the step
  // functions also when it was disabled), so the caller must stop.
  bool AdvanceLayer(int layer, float dt);
  bool FireEvents(const AnimationClip& clip, bool loop, double t0, double t1, bool inclusiveStart);
  bool TryTransitions(int layer, double t0, double t1);
  bool TransitionHolds(const AnimatorStateTransition& t, const AnimatorState& from, double t0, double t1) const;
  bool StartTransition(int layer, const AnimatorStateTransition& t);
  bool SwitchState(int layer, int state, double normalizedTime, float fadeSeconds);
  bool CallHooks(int layer, int state, Hook hook);
  static bool StillValid(const Ref<Animator>& self, uint64_t epoch);

  std::shared_ptr<RuntimeAnimatorController> controller_;
  uint64_t builtRevision_ = 0;
  uint64_t epoch_ = 0;
  bool live_ = false;  // OnEnable sent and not OnDisable
  bool behavioursEnabled_ = false;
  bool transformsBound_ = false;
  bool restStale_ = false;  // bound, but the rest pose is read at the next step; nothing posed since
  uint32_t stamp_ = 0;

  std::vector<ParamValue> params_;
  std::vector<LayerRuntime> layers_;
  std::vector<int> layerStateBase_;
  std::vector<StateRuntime> states_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<BoundTransform> bound_;
  std::vector<Slot> slots_;
  std::vector<int> channelSlots_;  // per state channel: slot index or -1
  std::vector<Transform*> found_;  // per path of the controller, while binding
  std::vector<Retired> retired_;
  mutable std::vector<int> warned_;

  AnimatorSystem* system_ = nullptr;
  size_t systemIndex_ = SIZE_MAX;
};

}  // namespace engine
