#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

Behaviour::~Behaviour() {
  // One the engine retired (see Engine::Retire) left its lists already.
  if (gameObject() && !retired_) {
    Engine& e = engine();
    e.routines().StopAll(handle());
    e.UnregisterBehaviour(this);
    CancelInvoke();
  }
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Refresh();
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::Refresh() {
  GameObject* go = gameObject();
  if (!go || destroyedSent_) return;
  Engine& e = go->engine();
  if (!awoken_ && e.building()) {  // Awake waits for the end of the build
    e.pendingRefresh_.emplace_back(this);
    return;
  }
  if (!go->activeInHierarchy()) {
    if (enableSent_) {
      enableSent_ = false;
      e.SetLive(this, false);
      OnDisable();
      e.routines().StopAll(handle());
    }
    return;
  }
  if (!awoken_) {
    awoken_ = true;
    Awake();
    if (!gameObject() || destroyedSent_) return;
  }
  bool want = enabled_ && go->activeInHierarchy();
  if (want && !enableSent_) {
    enableSent_ = true;
    e.SetLive(this, true);
    // With no Start and no phase to hold back until it ran (a renderer, a collider), it counts
    // as started at once: switching one on queues nothing for the walk of Starts.
    if (!started_) {
      if (phases_ & (kStartHook | kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase))
        e.MarkToStart(this);
      else
        started_ = true;
    }
    OnEnable();
  } else if (!want && enableSent_) {
    enableSent_ = false;
    e.SetLive(this, false);
    OnDisable();
    e.routines().StopAll(handle());
  }
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  if (!enableSent_) return {};  // an inactive behaviour cannot run routines
  return engine().routines().Start(handle(), std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { engine().routines().Stop(id); }
void Behaviour::StopAllCoroutines() { engine().routines().StopAll(handle()); }

// A negative rate marks a single call: RunInvokes cancels the entry just before running it.
InvokeId Behaviour::Invoke(std::function<void()> fn, float delay) { return InvokeRepeating(std::move(fn), delay, -1.0f); }

InvokeId Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  Engine& e = engine();
  uint64_t id = e.nextInvokeId_++;
  e.invokes_.push_back({handle(), id, std::move(fn), e.time().time() + delay, rate, e.time().frameCount(), false});
  return InvokeId{id};
}

void Behaviour::CancelInvoke() {
  // Entries are only marked, as this may be called from within RunInvokes, which erases them after
  // its walk.
  for (auto& inv : engine().invokes_)
    if (inv.owner == handle()) inv.cancelled = true;
}

void Behaviour::CancelInvoke(InvokeId id) {
  for (auto& inv : engine().invokes_)
    if (inv.id == id.value) inv.cancelled = true;
}

bool Behaviour::IsInvoking() const {
  for (const auto& inv : engine().invokes_)
    if (inv.owner == handle() && !inv.cancelled) return true;
  return false;
}

}  // namespace engine
