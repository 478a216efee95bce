#pragma once
// The engine context: one per world (a test makes a fresh one each time). It owns the
// objects, scenes, clocks, input and systems, and runs the frame loop:
//   1 input sampled
//   2 fixed steps (0.02 s while the accumulator allows): FixedUpdate, then systems' FixedStep
//     (bodies integrate, triggers are delivered)
//   3 Start (once, before a behaviour's first Update), then Update
//   4 coroutines, invokes, then systems' FrameUpdate (tweens, animators)
//   5 LateUpdate   6 render   7 end-of-frame coroutines
//   8 deferred destroys, scene unloads and finished loads
// A suspended frame (see SetSuspended) runs only the clocks, input sampling, the systems'
// SuspendedFrame and render.
#include <deque>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of `frameSeconds` wall-clock time (capped at Time::maximumDeltaTime for game time).
  void Tick(float frameSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  // The seed the engine started with; services that draw for themselves derive their own
  // streams from it, so that they never shift the game's.
  uint64_t seed() const { return seed_; }
  Screen& screen() { return screen_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return resources_; }
  RoutineScheduler& routines() { return routines_; }

  GameObject* CreateGameObject(std::string_view name = "GameObject", Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
  // Queued: the object dies at the end of this frame (or `delay` seconds of game time later).
  void Destroy(GameObject* go, float delay = 0.0f);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);

  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& go : objects_)
      if (go && !go->pendingDestroy_ && SceneLive(go->scene_) && (includeInactive || go->activeInHierarchy_)) go->GetComponents<T>(out);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& go : objects_)
      if (go && !go->pendingDestroy_ && SceneLive(go->scene_) && (includeInactive || go->activeInHierarchy_))
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  // The first active object with this name.
  GameObject* Find(std::string_view name) const;

  template <class T>
  T& GetSystem() {
    const uint32_t id = detail::SystemIdOf<T>();
    if (id < systemIndex_.size() && systemIndex_[id]) return static_cast<T&>(*systemIndex_[id]);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    AddSystem(id, std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    const uint32_t id = detail::SystemIdOf<T>();
    return id < systemIndex_.size() ? static_cast<T*>(systemIndex_[id]) : nullptr;
  }

  // Platform services by interface (settings store, audio device, network...). The app or a
  // test provides them; game code asks for the interface and copes with none.
  template <class I>
  void Provide(std::shared_ptr<I> service) {
    services_[std::type_index(typeid(I))] = std::static_pointer_cast<void>(service);
  }
  template <class I>
  I* Service() const {
    auto it = services_.find(std::type_index(typeid(I)));
    return it == services_.end() ? nullptr : static_cast<I*>(it->second.get());
  }
  template <class I>
  std::shared_ptr<I> SharedService() const {
    auto it = services_.find(std::type_index(typeid(I)));
    return it == services_.end() ? nullptr : std::static_pointer_cast<I>(it->second);
  }

  void SendApplicationPause(bool paused);

  // While suspended the game stands still, as a phone stops an app under a full-screen ad:
  // a frame advances only the real clocks (unscaled time, realtime); game time, fixed steps,
  // behaviours, coroutines, invokes and deferred destroys wait; input is sampled but no
  // system sees it (what is in front reads it in SuspendedFrame); systems get SuspendedFrame
  // instead of their other phases, then Render. Independent of Time::timeScale. Suspended
  // during a frame (a tap that starts an ad), the frame stops after the phase that did it.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

  // While a build runs (prefab or scene), Awake/OnEnable wait until the whole hierarchy exists.
  void BeginBuild(Scene* scene);
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  size_t objectCount() const;
  size_t behaviourCount() const;
  // Every object alive, in creation order (null slots skipped by callers).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  bool SceneLive(const Scene* s) const;
  bool inTick() const { return inTick_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;
  friend class Transform;

  void AddSystem(uint32_t id, std::unique_ptr<EngineSystem> sys);
  void SyncSystems();
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  // Behaviour::enableSent_ changed: the phase lists' live marks follow it.
  void SetLive(Behaviour* b, bool live);
  // The first live entry of phase list k at or after i (the list's size if none).
  size_t NextLive(int k, size_t i) const;
  // A behaviour was switched on before its first Start.
  void MarkToStart(Behaviour* b);
  void RegisterObject(std::unique_ptr<GameObject> go);
  void RunStarts();
  void RunInvokes();
  void SuspendedTick();
  void HaltedFrame();
  void FlushDestroys();
  // What a destroyed object still held in the engine goes at once (its handles, its place in
  // the behaviour lists); the memory waits in the graveyard.
  void Retire(GameObject& go);
  // Frees the n oldest in the graveyard.
  void FreeDead(size_t n);
  void Compact();
  void DestroySceneObjects(Scene* s);
  void DestroyAll();

  Time time_;
  Input input_;
  Random random_;
  uint64_t seed_ = 1;
  Screen screen_;
  Resources resources_;
  RoutineScheduler routines_{time_};

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<EngineSystem>> pendingSystems_;
  std::vector<EngineSystem*> systemIndex_;  // by detail::SystemIdOf

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // A bit per entry of behaviours_, set when it was switched on before its Start: the walk of
  // Starts looks only at those, not at every parked behaviour.
  std::vector<uint64_t> toStart_;
  // The behaviours with FixedUpdate, Update and LateUpdate code, in registration order, and a
  // bit per entry set while it is enabled: a frame skips the parked ones 64 at a time, and an
  // entry switched on again runs in the place it always had.
  std::vector<Behaviour*> phaseLists_[3];
  std::vector<uint64_t> phaseLive_[3];
  // Each list closes up its holes a bounded stretch per frame (kCompactStep entries read),
  // moving entries only down, so the order stays the order made; a pass starts once a list
  // has `threshold` holes and ends when its read cursor meets the end. Entries made meanwhile
  // are appended and reached by the same pass.
  struct CloseUpState {
    size_t holes = 0;  // empty entries outside the gap a running pass leaves behind it
    size_t threshold = 64;
    size_t read = 0, write = 0;
    bool running = false;
  };
  // One bounded stretch of a pass; `moved(entry, from, to)` keeps the entry's own index and
  // marks in step.
  template <class T, class Moved>
  static void CloseUpStep(CloseUpState& c, std::vector<T>& list, std::vector<uint64_t>* words, Moved moved);
  CloseUpState objectCloseUp_, behaviourCloseUp_, phaseCloseUp_[3];
  static constexpr size_t kCompactHoles = 64;
  static constexpr size_t kCompactStep = 256;

  static constexpr size_t kDestroyRoom = 256;   // objects queued to die in one frame
  static constexpr size_t kSubtreeRoom = 1024;  // objects in one destroyed hierarchy
  // Destroyed objects whose memory is not yet freed, in the order they died (a ring of fixed
  // room: when it is full the oldest goes at once); each frame frees kFreeStep of them or a
  // sixteenth of the backlog, whichever is more, so that a frame that destroys a big
  // hierarchy does not also pay for every destructor and free.
  void Bury(std::unique_ptr<GameObject> go);
  static constexpr size_t kGraveyardRoom = 4096;
  static constexpr size_t kFreeStep = 32;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  size_t graveyardHead_ = 0, graveyardCount_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::deque<std::vector<Ref<GameObject>>> destroyLists_;  // DestroyImmediate's, by nesting level
  size_t destroyDepth_ = 0;
  std::vector<Ref<GameObject>> flushingObjects_;  // the queues' contents while a flush runs them
  std::vector<Ref<Component>> flushingComponents_;
  struct DelayedDestroy {
    Ref<GameObject> go;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  struct InvokeEntry {
    ObjectHandle owner;
    uint64_t id;
    std::function<void()> fn;
    double next;
    float rate;  // < 0: once
    int64_t armFrame;
    bool cancelled;
  };
  std::vector<InvokeEntry> invokes_;
  uint64_t nextInvokeId_ = 1;

  int buildDepth_ = 0;
  Scene* buildScene_ = nullptr;
  std::vector<Ref<Behaviour>> pendingRefresh_;
  bool inTick_ = false;
  bool startsPending_ = false;  // a behaviour was enabled that has not started yet
  bool shuttingDown_ = false;
  bool suspended_ = false;

  std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
