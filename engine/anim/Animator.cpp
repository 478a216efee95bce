/*
 * Runs the state machines of an animator and turns their states into transform values. Build
 * copies what the controller describes into flat run-time tables, and Advance then moves the
 * layers in order, firing clip events, hooks and transitions, before ApplyPose blends the sampled
 * clips and writes the result. Hooks and event receivers may call back into the animator, so the
 * step compares epoch_ after them and stops when a swap, rebuild or Play has raised it. Sync has
 * to run before the tables are used for a change, because a recompiled controller makes them out
 * of date. Transforms are bound at the first step and posed relative to the rest values read then.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Pose blending of crossfades and layers: normalised lerp along the shorter arc. For the small
// angles between poses it is indistinguishable from slerp and needs no acos or sin.
[[gnu::noinline]] Quaternion BlendBetween(const Quaternion& a, const Quaternion& b, float t) {
  t = math::Clamp01(t);
  if (t >= 1.0f) return b;
  if (t <= 0.0f) return a;
  // q and -q are the same rotation, so flipping the sign when the dot product is negative makes
  // the blend take the short way round.
  const Quaternion far = glm::dot(a, b) < 0.0f ? -b : b;
  const Quaternion q = a * (1.0f - t) + far * t;
  const float len = glm::length(q);
  // With unit inputs on the same side the length stays at or above about 0.707, so the fallback
  // matters just for degenerate input such as a zero quaternion, where dividing would give NaN.
  return len > 1e-8f ? q / len : b;
}

// The ends as they are (both are unit length): most slots see one state at full weight, and
// that test alone stays inline.
inline Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) { return t >= 1.0f ? b : BlendBetween(a, b, t); }

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

// One bit per parameter type, so that Param can accept several at once, as GetBool does with Bool
// and Trigger. The enumerator values must stay below 8 to fit the byte.
constexpr uint8_t Bit(PT t) { return static_cast<uint8_t>(1u << static_cast<unsigned>(t)); }
constexpr double kMaxPassesPerStep = 256.0;

// Whether the names from `t` up spell `path` and end at `root`: what Find found is still there.
bool PathLeadsTo(const Transform* root, std::string_view path, const Transform* t) {
  // Walks from the last name upwards: for "Arm/Hand", t must be called Hand and its parent Arm,
  // and the parent of that must be the root. An empty path holds just for the root itself. Meeting
  // the root while names are left means the chain is too short.
  while (!path.empty()) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t == root || t->gameObject()->name() != name) return false;
    t = t->parent();
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return t == root;
}

// The value that changes nothing when combined with the rest pose: scale offsets are multiplied
// in, position offsets are added.
Vector3 IdentityVec(AnimatedProperty p) { return p == AnimatedProperty::LocalScale ? Vector3(1) : Vector3(0); }

}  // namespace

Animator::Animator(std::shared_ptr<RuntimeAnimatorController> controller) { SetRuntimeAnimatorController(std::move(controller)); }

// The system was given this raw pointer in OnEnable and must drop it before the object goes.
Animator::~Animator() {
  if (system_) system_->Unregister(this);
}

// ---- controller ----

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  if (controller == controller_) return;
  if (controller) controller->Compile();
  // Decided before Retire, which zeroes the builtRevision_ this test reads. The old controller
  // also stays in controller_ until its exit and disable hooks have run.
  const bool keep = CanKeepBinding(controller.get());
  Retire(true, true, keep);
  controller_ = std::move(controller);
  // Makes a step or hook loop that is still on the call stack stop at its next StillValid check
  // instead of going on with replaced tables.
  ++epoch_;
  Build(keep);
}

bool Animator::CanKeepBinding(const RuntimeAnimatorController* next) const {
  // A revision mismatch means the binding was made for an earlier compile of the old controller,
  // so its slots can't be matched to the new channels.
  if (!next || !controller_ || !transformsBound_ || builtRevision_ != controller_->revision() || !controller_->AnimatesLike(*next)) return false;
  if (channelSlots_.size() != next->channels().size()) return false;
  for (int slot : channelSlots_)
    if (slot < 0) return false;  // a child added since might be found now
  return true;
}

bool Animator::BindingHolds() const {
  const Transform* root = transform();
  const auto& paths = controller_->channelPaths();
  // A transform bound without a planned path has path -1 and fails here, which leads to a full
  // bind. So does one that was destroyed, renamed or moved to another parent.
  for (const auto& b : bound_) {
    const Transform* t = b.transform.Get();
    if (!t || b.path < 0 || static_cast<size_t>(b.path) >= paths.size() || !PathLeadsTo(root, paths[static_cast<size_t>(b.path)], t)) return false;
  }
  return true;
}

void Animator::Sync() {
  // Only a new compile (another animator taking the changed controller) moves the revision.
  if (!controller_ || builtRevision_ == controller_->revision()) return;
  // A rebuild starts over: parameters, layer weights and states go back to the controller's
  // defaults, and the binding is dropped after the pose is put back.
  Retire(true, true);
  ++epoch_;
  Build();
}

void Animator::ForgetBinding() {
  bound_.clear();
  slots_.clear();
  channelSlots_.clear();
  transformsBound_ = false;
  restStale_ = false;
}

// Fills the tables from the controller's current compile. Behaviours are appended to behaviours_,
// so Retire has to have emptied it first.
void Animator::Build(bool keepBinding) {
  params_.clear();
  layers_.clear();
  layerStateBase_.clear();
  states_.clear();
  if (!keepBinding) ForgetBinding();
  // Warnings are remembered per build, so a mistake is reported again after a swap or recompile.
  warned_.clear();
  builtRevision_ = 0;
  if (!controller_) return;
  controller_->Compile();
  builtRevision_ = controller_->revision();

  params_.reserve(controller_->parameters.size());
  for (const auto& p : controller_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});

  for (size_t li = 0; li < controller_->layers.size(); ++li) {
    const auto& layer = controller_->layers[li];
    LayerRuntime L;
    L.state = layer.resolved.defaultStateIndex;
    L.stateCount = static_cast<int>(layer.states.size());
    L.weight = li == 0 ? 1.0f : math::Clamp01(layer.defaultWeight);
    layers_.push_back(L);
    // States of all layers lie in one array. With 3 states on layer 0 and 2 on layer 1 the bases
    // are 0 and 3, and state 1 of layer 1 is found at index 4.
    layerStateBase_.push_back(static_cast<int>(states_.size()));
    for (const auto& s : layer.states) {
      StateRuntime S;
      // Points into the controller's own state list, which controller_ keeps alive. Changing that
      // list's size would leave the pointer dangling until the next Build.
      S.data = &s;
      // The range is taken from the array size before and after, so empty factories and null
      // results leave no holes in it.
      S.behaviourBegin = static_cast<int>(behaviours_.size());
      for (const auto& make : s.behaviours) {
        if (!make) continue;
        if (auto b = make()) {
          b->state_ = &s;
          behaviours_.push_back(std::move(b));
        }
      }
      S.behaviourEnd = static_cast<int>(behaviours_.size());
      if (keepBinding) {  // the same channels in the same order as the binding kept
        // Lays the ranges end to end as BindTransforms would: clips with 4 and 2 channels get [0,
        // 4) and [4, 6). A state without a clip gets an empty range.
        S.channelBegin = states_.empty() ? 0 : states_.back().channelEnd;
        S.channelEnd = S.channelBegin + (s.clip ? static_cast<int>(s.clip->channels().size()) : 0);
      }
      states_.push_back(S);
    }
  }
  if (live_) {
    // Raised before the hooks run, so that a Retire reached from inside one still sends OnDisable.
    behavioursEnabled_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnEnable();
  }
}

// Works in two halves: first everything is gathered and the tables are emptied, then the hooks
// run. A hook that calls back in therefore meets an animator without layers rather than one half
// taken apart.
void Animator::Retire(bool exitStateMachine, bool restorePose, bool keepBinding) {
  if (!controller_ && behaviours_.empty()) return;
  // Must come before the binding is dropped, since the rest values are stored in bound_.
  if (restorePose) RestorePose();
  if (keepBinding) {
    // The next step reads the rest pose again: the parts may be laid out anew before it.
    for (auto& s : slots_) s = Slot{s.bound, s.property};
    // Tells the next step to read the rest pose again, and RestorePose to leave the transforms
    // alone until then.
    restStale_ = true;
  }
  // Collected now because finding a state's behaviours needs the layer and state tables that are
  // cleared below.
  std::vector<std::pair<StateMachineBehaviour*, int>> exits;
  if (exitStateMachine)
    for (size_t li = 0; li < layers_.size(); ++li) {
      const LayerRuntime& L = layers_[li];
      // A layer whose first step hasn't come has sent no enter hook, so it gets no exit hook
      // either.
      if (!L.entered || L.state < 0) continue;
      const StateRuntime& S = StateRt(static_cast<int>(li), L.state);
      for (int i = S.behaviourBegin; i < S.behaviourEnd; ++i) exits.emplace_back(behaviours_[static_cast<size_t>(i)].get(), static_cast<int>(li));
    }
  std::vector<StateMachineBehaviour*> all;
  if (behavioursEnabled_)
    for (const auto& b : behaviours_) all.push_back(b.get());
  behavioursEnabled_ = false;
  // The controller is kept along with the instances because their state_ pointers lead into its
  // states.
  if (!behaviours_.empty()) retired_.push_back({controller_, std::move(behaviours_)});
  behaviours_.clear();
  layers_.clear();
  states_.clear();
  layerStateBase_.clear();
  params_.clear();
  if (!keepBinding) ForgetBinding();
  builtRevision_ = 0;
  // The instances live on in retired_, so the hooks may start routines that refer to them.
  for (auto& [b, layer] : exits) b->OnStateMachineExit(*this, layer);
  // Runs after all the exit hooks, so a behaviour is still enabled from its own point of view when
  // it hears that the state machine ends.
  for (StateMachineBehaviour* b : all) b->OnDisable();
}

// ---- lifecycle ----

void Animator::OnEnable() {
  live_ = true;
  if (!system_) system_ = &engine().GetSystem<AnimatorSystem>();
  system_->Register(this);
  // Covers behaviours built while the animator wasn't live, for example by the constructor. Those
  // built while it is live are enabled in Build.
  if (!behavioursEnabled_ && !behaviours_.empty()) {
    behavioursEnabled_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnEnable();
  }
}

// States, times and parameters stay as they are, so enabling again carries on from here. epoch_
// isn't raised, which is why the step tests live_ separately.
void Animator::OnDisable() {
  live_ = false;
  if (system_) system_->Unregister(this);
  if (behavioursEnabled_) {
    behavioursEnabled_ = false;
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnDisable();
  }
}

// Sends the exit and disable hooks but leaves the transforms as last posed.
void Animator::OnDestroy() { Retire(true, false); }

// ---- parameters ----

void Animator::WarnOnce(int key, std::string_view what, std::string_view name) const {
  // The key is the hash alone, not the operation: after a warning from SetBool, a failing SetFloat
  // on the same hash stays silent.
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  std::string who = gameObject() ? gameObject()->name() : std::string("?");
  Log::Warning("Animator on '" + who + "': " + std::string(what) + (name.empty() ? std::string() : " '" + std::string(name) + "'"));
}

Animator::ParamValue* Animator::Param(int hash, uint8_t types, std::string_view op, std::string_view name) const {
  int i = controller_ ? controller_->FindParameter(hash) : -1;
  // The getters don't call Sync, so a recompiled controller may list more parameters than params_
  // holds. The size test keeps such an index out.
  if (i < 0 || static_cast<size_t>(i) >= params_.size()) {
    WarnOnce(hash, std::string(op) + ": no parameter" + (name.empty() ? " with hash " + std::to_string(hash) : std::string()), name);
    return nullptr;
  }
  if (!(Bit(controller_->parameters[static_cast<size_t>(i)].type) & types)) {
    WarnOnce(hash, std::string(op) + ": parameter of another type", name.empty() ? controller_->parameters[static_cast<size_t>(i)].name : name);
    return nullptr;
  }
  // The const_cast lets getters and setters share this lookup. Writing through the result is left
  // to the non-const setters.
  return const_cast<ParamValue*>(&params_[static_cast<size_t>(i)]);
}

void Animator::SetBool(int hash, bool value, std::string_view name) {
  // Sync comes first because a rebuild resets the parameters and would wipe a value written before
  // it. The other setters keep the same order.
  Sync();
  if (ParamValue* p = Param(hash, Bit(PT::Bool), "SetBool", name)) p->b = value;
}
bool Animator::GetBool(int hash, std::string_view name) const {
  const ParamValue* p = Param(hash, Bit(PT::Bool) | Bit(PT::Trigger), "GetBool", name);
  return p && p->b;
}
void Animator::SetFloat(int hash, float value, std::string_view name) {
  Sync();
  if (ParamValue* p = Param(hash, Bit(PT::Float), "SetFloat", name)) p->f = value;
}
float Animator::GetFloat(int hash, std::string_view name) const {
  const ParamValue* p = Param(hash, Bit(PT::Float), "GetFloat", name);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int hash, int value, std::string_view name) {
  Sync();
  if (ParamValue* p = Param(hash, Bit(PT::Int), "SetInteger", name)) p->i = value;
}
int Animator::GetInteger(int hash, std::string_view name) const {
  const ParamValue* p = Param(hash, Bit(PT::Int), "GetInteger", name);
  return p ? p->i : 0;
}
void Animator::SetTrigger(int hash, std::string_view name) {
  Sync();
  // A trigger is a bool that StartTransition clears when a transition with a condition on it is
  // taken.
  if (ParamValue* p = Param(hash, Bit(PT::Trigger), "SetTrigger", name)) p->b = true;
}
void Animator::ResetTrigger(int hash, std::string_view name) {
  Sync();
  if (ParamValue* p = Param(hash, Bit(PT::Trigger), "ResetTrigger", name)) p->b = false;
}

bool Animator::HasParameter(int hash) const {
  int i = controller_ ? controller_->FindParameter(hash) : -1;
  return i >= 0 && static_cast<size_t>(i) < params_.size();
}

int Animator::parameterCount() const { return static_cast<int>(params_.size()); }

// ---- layers and states ----

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < layers_.size() && i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  Sync();
  if (layer < 0 || layer >= layerCount()) {
    // Subtracting the index gives each bad layer its own key, so a warning about layer 5 doesn't
    // hide one about layer 6.
    WarnOnce(kLayerWarningKey - layer, "SetLayerWeight: no layer " + std::to_string(layer), "");
    return;
  }
  // For layer 0 the call is accepted without a warning and has no effect.
  if (layer > 0) layers_[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

float Animator::SpeedMultiplier(const AnimatorState& s) const {
  int i = s.resolved.speedParameterIndex;
  if (i < 0 || static_cast<size_t>(i) >= params_.size()) return 1.0f;
  // With an offset of 1 and a parameter value of 0.5 the state runs at 1.5 times its own speed. A
  // state without a speed parameter uses 1.
  return s.speedParameterOffset + params_[static_cast<size_t>(i)].f;
}

// Clamped at 0 so that a negative parameter halts the state instead of running its time backwards.
float Animator::StateSpeed(const AnimatorState& s) const { return std::max(0.0f, s.speed * SpeedMultiplier(s)); }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
  if (L.state < 0) return info;
  // During a crossfade this is the state being faded in, since SwitchState makes it current at
  // once.
  const AnimatorState& s = *states_[static_cast<size_t>(layerStateBase_[static_cast<size_t>(layer)] + L.state)].data;
  info.shortNameHash = s.resolved.nameHash;
  info.nameHash = s.resolved.nameHash;
  info.fullPathHash = s.resolved.fullPathHash;
  info.normalizedTime = static_cast<float>(L.time);
  info.length = s.length();
  // Speed and multiplier are reported unclamped, so their product can be negative while StateSpeed
  // plays the state at 0.
  info.speed = s.speed;
  info.speedMultiplier = SpeedMultiplier(s);
  info.loop = s.loop;
  info.valid = true;
  return info;
}

bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].prevState >= 0; }

bool Animator::HasState(int layer, int stateHash) const {
  return controller_ && layer >= 0 && layer < layerCount() && controller_->FindState(layer, stateHash) >= 0;
}

int Animator::ResolveLayer(int layer, int stateHash) const {
  if (!controller_) return -1;
  // An explicit layer is tested alone, while any negative number searches all layers from 0 up.
  if (layer >= 0) return layer < layerCount() && controller_->FindState(layer, stateHash) >= 0 ? layer : -1;
  for (int li = 0; li < layerCount(); ++li)
    if (controller_->FindState(li, stateHash) >= 0) return li;
  return -1;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  Sync();
  int li = ResolveLayer(layer, stateHash);
  if (li < 0) {
    WarnOnce(stateHash, "Play: no state with hash " + std::to_string(stateHash) + " on layer " + std::to_string(layer), "");
    return;
  }
  int s = controller_->FindState(li, stateHash);
  LayerRuntime& L = layers_[static_cast<size_t>(li)];
  // Negative infinity is kKeepTime, the mark for "no time given".
  bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  // Already playing and not fading: nothing changes and no hooks are sent. If the state is still
  // fading in, the call goes on, which ends the fade but keeps the state's time.
  if (keep && s == L.state && L.prevState < 0) return;
  double t = keep ? (s == L.state ? L.time : 0.0) : static_cast<double>(normalizedTime);
  // A Play made from a hook or event receiver thus ends the step in progress, and that step writes
  // no pose.
  ++epoch_;
  // Before the first step the start state is just replaced, so the default state gets neither an
  // enter nor an exit hook.
  if (!L.entered) {  // hooks run at the first step
    L.state = s;
    L.time = t;
    L.fresh = true;
    return;
  }
  SwitchState(li, s, t, 0.0f);
}

void Animator::CrossFade(int stateHash, float durationSeconds, int layer, float normalizedTime) {
  // Written as a negation so that NaN also takes the immediate switch, as zero and negative
  // durations do.
  if (!(durationSeconds > 0.0f)) {
    Play(stateHash, layer, normalizedTime);
    return;
  }
  Sync();
  int li = ResolveLayer(layer, stateHash);
  if (li < 0) {
    WarnOnce(stateHash, "CrossFade: no state with hash " + std::to_string(stateHash) + " on layer " + std::to_string(layer), "");
    return;
  }
  int s = controller_->FindState(li, stateHash);
  ++epoch_;
  LayerRuntime& L = layers_[static_cast<size_t>(li)];
  // There is no running state to fade from yet, so the target becomes the start state at full
  // weight.
  if (!L.entered) {
    L.state = s;
    L.time = normalizedTime;
    L.fresh = true;
    return;
  }
  SwitchState(li, s, normalizedTime, durationSeconds);
}

// ---- hooks ----

bool Animator::CallHooks(int layer, int state, Hook hook) {
  // The Ref shows whether a hook destroyed the animator. The member epoch_ can't be read to find
  // that out.
  Ref<Animator> self(this);
  const uint64_t epoch = epoch_;
  const StateRuntime& S = StateRt(layer, state);
  // Copied out because a hook can swap the controller, which clears the states_ array that S
  // refers to.
  const int begin = S.behaviourBegin, end = S.behaviourEnd;
  for (int i = begin; i < end; ++i) {
    StateMachineBehaviour* b = behaviours_[static_cast<size_t>(i)].get();
    switch (hook) {
      case Hook::Enter: b->OnStateEnter(*this, layer); break;
      case Hook::Update: b->OnStateUpdate(*this, layer); break;
      case Hook::Exit: b->OnStateExit(*this, layer); break;
    }
    if (!StillValid(self, epoch)) return false;
  }
  return true;
}

bool Animator::StillValid(const Ref<Animator>& self, uint64_t epoch) {
  const Animator* a = self.Get();
  // The null test must come first, since a destroyed animator's epoch_ can't be read.
  return a && a->epoch_ == epoch;
}

// Leaves epoch_ alone: Play and CrossFade raise it themselves, while a transition taken within the
// step must not, or the layers after it would be skipped.
bool Animator::SwitchState(int layer, int state, double normalizedTime, float fadeSeconds) {
  Ref<Animator> self(this);
  const uint64_t epoch = epoch_;
  LayerRuntime* L = &layers_[static_cast<size_t>(layer)];
  if (L->prevState >= 0) {  // a fade in progress ends now
    int p = L->prevState;
    // Cleared before the hook, so a Play made inside it doesn't send the same exit again.
    L->prevState = -1;
    if (!CallHooks(layer, p, Hook::Exit)) return false;
    L = &layers_[static_cast<size_t>(layer)];
  }
  int old = L->state;
  // The old state goes on as prevState and gets its exit hook when the fade ends. Without a fade
  // it gets it right here.
  if (fadeSeconds > 0.0f && old >= 0) {
    L->prevState = old;
    L->prevTime = L->time;
    L->fadeElapsed = 0.0f;
    L->fadeDuration = fadeSeconds;
  } else if (old >= 0) {
    if (!CallHooks(layer, old, Hook::Exit)) return false;
    L = &layers_[static_cast<size_t>(layer)];
  }
  L->state = state;
  L->time = normalizedTime;
  // Lets events placed exactly at the start time fire on the next step.
  L->fresh = true;
  L->entered = true;
  // Sent last, so the hook already sees the new state as the current one.
  return CallHooks(layer, state, Hook::Enter) && StillValid(self, epoch);
}

// ---- the step ----

void Animator::Advance(float deltaTime) {
  if (!live_) return;
  Sync();
  if (!controller_ || layers_.empty()) return;
  // Binding waits for the step so that the rest pose is read from where the parts stand then. A
  // kept binding is checked against the hierarchy first, and just its rest values are read again
  // if it still holds.
  if (!transformsBound_)
    BindTransforms();
  else if (restStale_ && !BindingHolds())
    BindTransforms();
  else if (restStale_)
    CaptureRest();
  Ref<Animator> self(this);
  const uint64_t epoch = epoch_;
  // Negative time counts as no time, so state times don't run backwards.
  const float dt = std::max(deltaTime, 0.0f);
  for (int li = 0; li < layerCount(); ++li) {
    if (!AdvanceLayer(li, dt)) return;
    if (!StillValid(self, epoch) || !live_) return;
  }
  // Reached after all layers have moved without interruption, so the pose shows the outcome of
  // this step's transitions.
  ApplyPose();
}

bool Animator::AdvanceLayer(int layer, float dt) {
  LayerRuntime* L = &layers_[static_cast<size_t>(layer)];
  if (L->state < 0) return true;
  if (!L->entered) {
    L->entered = true;
    L->fresh = true;
    if (!CallHooks(layer, L->state, Hook::Enter)) return false;
    L = &layers_[static_cast<size_t>(layer)];
  }
  const AnimatorState& st = *StateRt(layer, L->state).data;
  // The animator's speed scales the fade as well: at speed 2 a 0.3 s crossfade takes 0.15 s.
  const double scaled = static_cast<double>(dt) * std::max(speed, 0.0f);
  const double t0 = L->time;
  // Time is in passes of the state: 0.1 s at speed 1 in a state 2 s long adds 0.05.
  const double t1 = t0 + scaled * StateSpeed(st) / st.length();
  // Stored before the callbacks so that they read the new time, while t0 and t1 keep this step's
  // span for events and transitions.
  L->time = t1;
  // The state fading out keeps moving and is still sampled, but its clip fires no events.
  if (L->prevState >= 0) {
    const AnimatorState& prev = *StateRt(layer, L->prevState).data;
    L->prevTime += scaled * StateSpeed(prev) / prev.length();
    L->fadeElapsed += static_cast<float>(scaled);
  }
  const bool fresh = L->fresh;
  // Cleared before any callback, because a switch made in one sets it again for the new state.
  L->fresh = false;
  const float weight = layer == 0 ? 1.0f : L->weight;
  if (fireEvents && weight > 0.0f && st.clip)
    if (!FireEvents(*st.clip, st.loop, t0, t1, fresh)) return false;
  if (!CallHooks(layer, layers_[static_cast<size_t>(layer)].state, Hook::Update) || !live_) return false;
  L = &layers_[static_cast<size_t>(layer)];
  // No transition is tried during a fade, nor in the step that ends it, so a trigger set meanwhile
  // stays set until a later step.
  if (L->prevState >= 0) {
    if (L->fadeElapsed < L->fadeDuration) return true;
    int p = L->prevState;
    L->prevState = -1;
    return CallHooks(layer, p, Hook::Exit);
  }
  return TryTransitions(layer, t0, t1);
}

bool Animator::FireEvents(const AnimationClip& clip, bool loop, double t0, double t1, bool inclusiveStart) {
  if (!live_) return false;  // an enter hook may have disabled the animator
  const auto& events = clip.events();
  if (events.empty() || t1 < t0) return true;
  Ref<Animator> self(this);
  const uint64_t epoch = epoch_;
  GameObject* go = gameObject();
  // The span excludes t0 and includes t1, so an event lying exactly on the border of two steps
  // fires in the first of them alone. A fresh state also takes in t0.
  auto due = [&](double at) { return (at > t0 || (inclusiveStart && at >= t0)) && at <= t1; };
  double k0 = 0.0, k1 = 0.0;
  if (loop) {
    k0 = std::floor(t0);
    k1 = std::floor(t1);
    // Drops the oldest passes of a huge step: from time 0 to 1000 the loop starts at pass 745 and
    // visits 256 passes.
    k0 = std::max(k0, k1 - (kMaxPassesPerStep - 1.0));
  }
  // k is the pass number added to the event's time. Going from 0.9 to 2.1 with an event at 0.5,
  // the candidates are 0.5, 1.5 and 2.5, and 1.5 fires. Without looping k stays 0, so time past
  // the end fires nothing more.
  for (double k = k0; k <= k1; k += 1.0) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (!due(k + events[i].time)) continue;
      go->SendMessage(events[i].functionName);
      // A receiver may have disabled, destroyed or re-pointed the animator.
      if (!StillValid(self, epoch) || !live_) return false;
    }
  }
  return true;
}

bool Animator::TransitionHolds(const AnimatorStateTransition& t, const AnimatorState& from, double t0, double t1) const {
  // All conditions must hold. With none, the exit time decides, and without that the transition is
  // taken at once.
  for (const auto& c : t.conditions) {
    int i = c.parameterIndex;
    // A condition on an unresolved parameter blocks its transition, whatever the mode.
    if (i < 0 || static_cast<size_t>(i) >= params_.size()) return false;
    const ParamValue& p = params_[static_cast<size_t>(i)];
    const bool isInt = controller_->parameters[static_cast<size_t>(i)].type == PT::Int;
    const float v = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case CM::If: ok = p.b; break;
      case CM::IfNot: ok = !p.b; break;
      case CM::Greater: ok = v > c.threshold; break;
      case CM::Less: ok = v < c.threshold; break;
      // The threshold is rounded to the nearest whole number, halves away from zero, so 2.5
      // compares as 3.
      case CM::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case CM::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  if (t.hasExitTime) {
    const double e = t.exitTime;
    if (from.loop && e < 1.0) {
      // With e = 0.75, a step from 1.7 to 1.8 gives floors 0 and 1, so the point was crossed. From
      // 1.8 to 1.9 both are 1 and the transition waits for the next pass.
      if (!(std::floor(t1 - e) > std::floor(t0 - e))) return false;  // no pass crossed e this step
    } else if (t1 < e) {
      return false;
    }
  }
  return true;
}

bool Animator::TryTransitions(int layer, double t0, double t1) {
  const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
  const auto& cl = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorState& cur = *StateRt(layer, L.state).data;
  // Rejects destinations that weren't resolved or lie outside this layer's states, since the index
  // goes straight into the state table.
  auto usable = [&](const AnimatorStateTransition& t) { return t.destinationIndex >= 0 && t.destinationIndex < L.stateCount; };
  // Any-state transitions come before the state's own, and in both lists the first that holds
  // wins, so list order is priority.
  for (const auto& t : cl.anyStateTransitions) {
    if (!usable(t) || (t.destinationIndex == L.state && !t.canTransitionToSelf)) continue;
    if (TransitionHolds(t, cur, t0, t1)) return StartTransition(layer, t);
  }
  for (const auto& t : cur.transitions)
    if (usable(t) && TransitionHolds(t, cur, t0, t1)) return StartTransition(layer, t);
  return true;
}

bool Animator::StartTransition(int layer, const AnimatorStateTransition& t) {
  // Just the triggers this transition tests are used up. Clearing them before the switch means one
  // set again by a hook survives.
  for (const auto& c : t.conditions)
    if (c.parameterIndex >= 0 && controller_->parameters[static_cast<size_t>(c.parameterIndex)].type == PT::Trigger)
      params_[static_cast<size_t>(c.parameterIndex)].b = false;
  return SwitchState(layer, t.destinationIndex, t.offset, std::max(t.duration, 0.0f));
}

// ---- pose ----

void Animator::BindTransforms() {
  bound_.clear();
  slots_.clear();
  channelSlots_.clear();
  // Set before the root test, so the attempt isn't repeated each step. Rebind or a rebuild clears
  // it.
  transformsBound_ = true;
  restStale_ = false;
  Transform* root = transform();
  if (!root) return;
  size_t channels = 0;
  for (const auto& S : states_)
    if (S.data->clip) channels += S.data->clip->channels().size();
  channelSlots_.reserve(channels);
  // Each path found once, however many clips animate it.
  const auto& plan = controller_->channels();
  // The plan has one entry per state channel, in the order walked below. If the counts differ,
  // each channel looks up its own path instead.
  const bool planned = plan.size() == channels;
  found_.clear();
  if (planned)
    for (const auto& path : controller_->channelPaths()) found_.push_back(path.empty() ? root : root->Find(path));
  for (auto& S : states_) {
    S.channelBegin = static_cast<int>(channelSlots_.size());
    if (S.data->clip) {
      for (const auto& ch : S.data->clip->channels()) {
        const size_t at = channelSlots_.size();
        Transform* t = planned ? found_[static_cast<size_t>(plan[at].path)] : ch.path.empty() ? root : root->Find(ch.path);
        if (!t) {
          Log::Debug("Animator on '" + gameObject()->name() + "': no child '" + ch.path + "' to animate");
          // Keeps a place for the missing child, so that an index within the range still equals
          // the channel's index in the clip.
          channelSlots_.push_back(-1);
          continue;
        }
        int b = -1;
        for (size_t i = 0; i < bound_.size(); ++i)
          if (bound_[i].transform.Get() == t) b = static_cast<int>(i);
        if (b < 0) {
          b = static_cast<int>(bound_.size());
          // Current values become the rest pose, so nothing may have posed the transform before
          // this. Channels that reach the same transform share one entry.
          bound_.push_back({Ref<Transform>(t), t->localPosition(), t->localRotation(), t->localScale(), planned ? plan[at].path : -1});
        }
        // States and layers that animate the same property of the same transform share a slot,
        // which is where their values are blended.
        int slot = -1;
        for (size_t i = 0; i < slots_.size(); ++i)
          if (slots_[i].bound == b && slots_[i].property == ch.property) slot = static_cast<int>(i);
        if (slot < 0) {
          slot = static_cast<int>(slots_.size());
          Slot s;
          s.bound = b;
          s.property = ch.property;
          slots_.push_back(s);
        }
        channelSlots_.push_back(slot);
      }
    }
    S.channelEnd = static_cast<int>(channelSlots_.size());
  }
}

void Animator::CaptureRest() {
  restStale_ = false;
  for (auto& b : bound_)
    if (Transform* t = b.transform.Get()) {
      b.restPosition = t->localPosition();
      b.restRotation = t->localRotation();
      b.restScale = t->localScale();
    }
}

void Animator::RestorePose() {
  // The stored rest values are out of date here, and writing them could undo a new layout of the
  // parts.
  if (restStale_) return;  // nothing posed since the pose was put back
  for (const auto& b : bound_)
    if (Transform* t = b.transform.Get()) {
      t->SetLocalPosition(b.restPosition);
      t->SetLocalRotation(b.restRotation);
      t->SetLocalScale(b.restScale);
    }
}

void Animator::Rebind() {
  // Goes first, because the next bind takes whatever it finds as rest. Left posed, the offsets
  // would be applied twice.
  RestorePose();
  bound_.clear();
  slots_.clear();
  channelSlots_.clear();
  transformsBound_ = false;
  restStale_ = false;
}

void Animator::SampleState(int layer, int state, double time, float towards, uint8_t mark) {
  const StateRuntime& S = StateRt(layer, state);
  const AnimatorState& st = *S.data;
  if (!st.clip) return;
  const auto& channels = st.clip->channels();
  // A looping time of 2.3 samples at 0.3, and without looping 1.4 holds the end of the clip.
  double pass = st.loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0);
  const float seconds = static_cast<float>(pass) * st.clip->length();
  // The key position depends on the time alone, so it is found once and shared by the channels of
  // a baked clip.
  const AnimationClip::KeyPos at = st.clip->baked() ? st.clip->KeyPosAt(seconds) : AnimationClip::KeyPos{};
  for (int c = S.channelBegin; c < S.channelEnd; ++c) {
    const size_t ci = static_cast<size_t>(c - S.channelBegin);
    const int si = channelSlots_[static_cast<size_t>(c)];
    if (si < 0 || ci >= channels.size()) continue;
    Slot& slot = slots_[static_cast<size_t>(si)];
    // stamp_ rises for each layer that plays, so an older stamp marks a slot this layer hasn't
    // touched and no clearing pass is needed.
    const bool seen = slot.stamp == stamp_;
    if (!seen) {
      slot.stamp = stamp_;
      slot.layerVec = IdentityVec(slot.property);
      slot.layerRot = Quaternion(1, 0, 0, 0);
    }
    // The first state of a fade sets its value, the second moves it `towards` its own.
    const float a = seen || mark == 2 ? towards : 1.0f;
    if (slot.property == AnimatedProperty::LocalRotation)
      slot.layerRot = Blend(slot.layerRot, st.clip->SampleTurn(ci, seconds, at), a);
    else
      slot.layerVec = math::Lerp(slot.layerVec, st.clip->SampleOffset(ci, seconds, at), a);
    // 1 means last written by the state fading out, 2 by the current state. FinishLayer uses this
    // to tell which channels the new state lacks.
    slot.mark = mark;
  }
}

void Animator::FinishLayer(int layer, int state, float weight, bool fadeOutOnly, float towards) {
  const StateRuntime& S = StateRt(layer, state);
  for (int c = S.channelBegin; c < S.channelEnd; ++c) {
    const int si = channelSlots_[static_cast<size_t>(c)];
    if (si < 0) continue;
    Slot& slot = slots_[static_cast<size_t>(si)];
    // During a fade this runs for both states, whose channels may share slots. Mark 3 keeps a
    // shared slot from being blended into the result twice.
    if (slot.stamp != stamp_ || slot.mark == 3) continue;
    // With the fade at 0.25 such a channel keeps three quarters of its offset, and it reaches rest
    // as the fade ends.
    if (fadeOutOnly && slot.mark == 1) {  // animated only by the state fading out: towards rest
      if (slot.property == AnimatedProperty::LocalRotation)
        slot.layerRot = Blend(slot.layerRot, Quaternion(1, 0, 0, 0), towards);
      else
        slot.layerVec = math::Lerp(slot.layerVec, IdentityVec(slot.property), towards);
    }
    // Moves the result of the layers below towards this layer's value by its weight. Slots the
    // layer doesn't animate aren't visited and keep what the lower layers gave.
    if (slot.property == AnimatedProperty::LocalRotation)
      slot.rot = Blend(slot.rot, slot.layerRot, weight);
    else
      slot.vec = math::Lerp(slot.vec, slot.layerVec, weight);
    slot.mark = 3;
  }
}

void Animator::ApplyPose() {
  if (slots_.empty()) return;
  // Starts from no offset, so the pose is built from the rest values anew and nothing adds up from
  // step to step.
  for (auto& s : slots_) {
    s.vec = IdentityVec(s.property);
    s.rot = Quaternion(1, 0, 0, 0);
  }
  for (int li = 0; li < layerCount(); ++li) {
    const LayerRuntime& L = layers_[static_cast<size_t>(li)];
    const float weight = li == 0 ? 1.0f : L.weight;
    if (L.state < 0 || weight <= 0.0f) continue;
    ++stamp_;
    // The duration test also guards the division that follows.
    if (L.prevState >= 0 && L.fadeDuration > 0.0f) {
      const float a = math::Clamp01(L.fadeElapsed / L.fadeDuration);
      // The outgoing state must be sampled first: it sets the values at full strength, and the
      // current state then moves them by the fade's progress.
      SampleState(li, L.prevState, L.prevTime, 1.0f, 1);
      SampleState(li, L.state, L.time, a, 2);
      FinishLayer(li, L.prevState, weight, true, a);
      FinishLayer(li, L.state, weight, false, a);
    } else {
      SampleState(li, L.state, L.time, 1.0f, 2);
      FinishLayer(li, L.state, weight, false, 1.0f);
    }
  }
  // Transforms are written once, after the layers are blended, so no half-blended value reaches
  // them.
  for (const auto& s : slots_) {
    Transform* t = bound_[static_cast<size_t>(s.bound)].transform.Get();
    if (!t) continue;
    const BoundTransform& b = bound_[static_cast<size_t>(s.bound)];
    switch (s.property) {
      case AnimatedProperty::LocalPosition: t->SetLocalPosition(b.restPosition + s.vec); break;
      // Multiplied on the right, so the clip's turn happens in the rest pose's own axes.
      case AnimatedProperty::LocalRotation: t->SetLocalRotation(b.restRotation * s.rot); break;
      case AnimatedProperty::LocalScale: t->SetLocalScale(b.restScale * s.vec); break;
    }
  }
}

}  // namespace engine
