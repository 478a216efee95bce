#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
uint32_t NextSystemId() {
  static std::atomic<uint32_t> next{0};
  return next++;
}
}  // namespace detail

Engine::Engine(uint64_t seed) : random_(seed), seed_(seed) {
  scenes_ = std::make_unique<SceneManager>(*this);
  invokes_.reserve(64);  // delayed calls come and go in play; room for a battle's worth
  // Room for a battle's deaths in one frame (an enemy, its ragdoll, effects), so that the frames
  // where things die do not grow the lists that carry them to their end.
  destroyQueue_.reserve(kDestroyRoom);
  flushingObjects_.reserve(kDestroyRoom);
  componentDestroyQueue_.reserve(kDestroyRoom);
  flushingComponents_.reserve(kDestroyRoom);
  delayedDestroys_.reserve(kDestroyRoom);
  destroyLists_.emplace_back().reserve(kSubtreeRoom);
  graveyard_.resize(kGraveyardRoom);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects go first, while scenes, systems and services still exist for their OnDisable and
  // OnDestroy hooks to use.
  DestroyAll();
  scenes_.reset();
  systems_.clear();
  pendingSystems_.clear();
  systemIndex_.clear();
  services_.clear();
}

void Engine::DestroyAll() {
  for (size_t i = objects_.size(); i-- > 0;) {
    if (i >= objects_.size()) continue;
    GameObject* go = objects_[i].get();
    if (go && !go->transform()->parent()) DestroyImmediate(go);
  }
  objects_.clear();
  FreeDead(graveyardCount_);
}

void Engine::AddSystem(uint32_t id, std::unique_ptr<EngineSystem> sys) {
  if (id >= systemIndex_.size()) systemIndex_.resize(id + 1, nullptr);
  systemIndex_[id] = sys.get();
  // A system made while the loop walks the list joins before the next phase.
  pendingSystems_.push_back(std::move(sys));
  if (!inTick_) SyncSystems();
}

void Engine::SyncSystems() {
  if (pendingSystems_.empty()) return;
  for (auto& s : pendingSystems_) systems_.push_back(std::move(s));
  pendingSystems_.clear();
  // A stable sort, so systems with an equal order() stay in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// ---- objects ----

void Engine::RegisterObject(std::unique_ptr<GameObject> go) {
  // The object remembers its slot so that destroying it needs no search; Compact rewrites the
  // index when slots move.
  go->objectIndex_ = objects_.size();
  objects_.push_back(std::move(go));
}

GameObject* Engine::CreateGameObject(std::string_view name, Transform* parent) {
  // The parent's scene wins, then the scene of the build in progress, then the active one.
  Scene* scene = parent ? parent->gameObject()->scene() : (buildScene_ ? buildScene_ : scenes_->GetActiveScene());
  auto go = std::make_unique<GameObject>(*this, name, scene);
  GameObject* raw = go.get();
  RegisterObject(std::move(go));
  if (parent) raw->transform()->SetParent(parent, false);
  return raw;
}

void Engine::BeginBuild(Scene* scene) {
  if (buildDepth_++ == 0) buildScene_ = scene;
}

// Only the outermost call gets past the depth test. An Awake that instantiates runs a whole build
// of its own, whose end walks the same list from the start and clears it; the outer loop rereads
// the size, finds zero and stops. Behaviours already refreshed get nothing twice, thanks to their
// flags.
void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  buildScene_ = nullptr;
  // Awake and OnEnable for everything the build made, in the order it was made.
  for (size_t i = 0; i < pendingRefresh_.size(); ++i)
    if (Behaviour* b = pendingRefresh_[i].Get()) b->Refresh();
  pendingRefresh_.clear();
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  if (!prefab.build) {
    Log::Error("Instantiate: empty prefab " + prefab.name);
    return nullptr;
  }
  BeginBuild(parent ? parent->gameObject()->scene() : (buildScene_ ? buildScene_ : scenes_->GetActiveScene()));
  GameObject* go = prefab.build(*this);
  if (go && parent) go->transform()->SetParent(parent, worldPositionStays);
  EndBuild();
  return go;
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  // This outer build keeps the hooks back until the object is in place. The depth goes to 1 here,
  // to 2 in the inner Instantiate and back to 1 at its end, which therefore sends no Awake; the
  // EndBuild below, reaching 0, does.
  BeginBuild(parent ? parent->gameObject()->scene() : (buildScene_ ? buildScene_ : scenes_->GetActiveScene()));
  GameObject* go = Instantiate(prefab, parent, false);
  if (go) {
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  }
  EndBuild();
  return go;
}

void Engine::Destroy(GameObject* go, float delay) {
  if (!go || go->pendingDestroy_) return;
  if (delay > 0.0f) {
    // pendingDestroy_ stays unset until the delay is over, so the object can still be found, or
    // destroyed sooner; the Ref then reads as null and the entry is dropped.
    delayedDestroys_.push_back({Ref<GameObject>(go), time_.time() + delay});
    return;
  }
  go->pendingDestroy_ = true;
  destroyQueue_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  if (detail::CastComponent<Transform>(c)) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject");
    return;
  }
  c->pendingDestroy_ = true;
  c->gameObject()->NoteComponentsChanged();  // searches skip it from now
  componentDestroyQueue_.emplace_back(c);
}

void Engine::DestroyImmediate(Component* c) {
  if (!c || detail::CastComponent<Transform>(c)) return;
  GameObject* go = c->gameObject();
  if (auto* b = detail::CastComponent<Behaviour>(c)) {
    if (b->destroyedSent_) return;
    if (b->enableSent_) {
      b->enableSent_ = false;
      SetLive(b, false);
      b->OnDisable();
    }
    b->destroyedSent_ = true;
    if (b->awoken_) b->OnDestroy();
  }
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    comps.erase(it);
    go->NoteComponentsChanged();
  }
}

// Lists a parent before its children, an order the freeing loop in DestroyImmediate relies on.
static void CollectSubtree(GameObject* go, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

void Engine::DestroyImmediate(GameObject* go) {
  if (!go) return;
  Ref<GameObject> self(go);
  // A list per nesting level (an OnDestroy may destroy more), kept for the next destroy.
  if (destroyLists_.size() <= destroyDepth_) destroyLists_.emplace_back();
  std::vector<Ref<GameObject>>& refs = destroyLists_[destroyDepth_++];
  struct Leave {
    size_t& depth;
    std::vector<Ref<GameObject>>& list;
    ~Leave() { list.clear(), --depth; }
  } leave{destroyDepth_, refs};
  refs.clear();
  CollectSubtree(go, refs);
  for (auto& r : refs) r.Get()->pendingDestroy_ = true;
  // OnDisable for the whole hierarchy, then OnDestroy, then the memory goes.
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = detail::CastComponent<Behaviour>(g->components_[i].get()))
        if (b->enableSent_) {
          b->enableSent_ = false;
          SetLive(b, false);
          b->OnDisable();
          routines_.StopAll(b->handle());
        }
  }
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = detail::CastComponent<Behaviour>(g->components_[i].get()))
        if (!b->destroyedSent_) {
          b->destroyedSent_ = true;
          if (b->awoken_) b->OnDestroy();
        }
  }
  if (GameObject* g = self.Get()) {
    if (g->transform()->parent()) {
      g->transform()->LeaveParentList();
      g->transform()->parent_ = nullptr;
      g->transform()->MarkMoved();
    }
  }
  for (size_t i = refs.size(); i-- > 0;) {
    GameObject* g = refs[i].Get();
    if (!g) continue;
    // Children that were moved out of the hierarchy during OnDestroy keep living.
    if (g != self.Get() && (!g->transform()->parent() || !g->transform()->IsChildOf(go->transform()))) continue;
    if (g->objectIndex_ < objects_.size() && objects_[g->objectIndex_].get() == g) {
      Retire(*g);
      Bury(std::move(objects_[g->objectIndex_]));
      ++objectCloseUp_.holes;
    }
  }
}

void Engine::Retire(GameObject& go) {
  // In the order ~GameObject would go: components from the last added, the Transform, the
  // object itself; so handles free their slots as they always did.
  auto& comps = go.components_;
  for (size_t i = comps.size(); i-- > 1;) {
    Component* c = comps[i].get();
    if (c->isBehaviour_) {
      auto* b = static_cast<Behaviour*>(c);
      routines_.StopAll(b->handle());
      UnregisterBehaviour(b);
      b->retired_ = true;  // its invokes lapse: their owner no longer resolves
    }
    c->ReleaseHandle();
  }
  comps.front()->ReleaseHandle();
  go.ReleaseHandle();
}

void Engine::Bury(std::unique_ptr<GameObject> go) {
  if (graveyardCount_ == graveyard_.size()) FreeDead(1);
  graveyard_[(graveyardHead_ + graveyardCount_) % graveyard_.size()] = std::move(go);
  ++graveyardCount_;
}

void Engine::FreeDead(size_t n) {
  for (n = std::min(n, graveyardCount_); n > 0; --n) {
    // Out of the ring before its destructors run.
    std::unique_ptr<GameObject> dead = std::move(graveyard_[graveyardHead_]);
    graveyardHead_ = (graveyardHead_ + 1) % graveyard_.size();
    --graveyardCount_;
  }
}

void Engine::DestroySceneObjects(Scene* s) {
  for (size_t i = objects_.size(); i-- > 0;) {
    if (i >= objects_.size()) continue;
    GameObject* go = objects_[i].get();
    if (go && go->scene_ == s && !go->transform()->parent()) DestroyImmediate(go);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  // Takes the first match in creation order, which Compact preserves.
  for (const auto& go : objects_)
    if (go && go->activeInHierarchy_ && !go->pendingDestroy_ && SceneLive(go->scene_) && go->name() == name) return go.get();
  return nullptr;
}

// False once the destructor has released the scene manager.
bool Engine::SceneLive(const Scene* s) const { return scenes_ && scenes_->IsSceneLive(s); }

size_t Engine::objectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& p) { return p != nullptr; }));
}

size_t Engine::behaviourCount() const {
  return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b != nullptr; }));
}

void Engine::RegisterBehaviour(Behaviour* b) {
  b->registryIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  if (behaviours_.size() > toStart_.size() * 64) toStart_.push_back(0);
  for (int k = 0; k < 3; ++k)
    if (b->phases_ & (1 << k)) {
      b->phaseIndex_[k] = phaseLists_[k].size();
      phaseLists_[k].push_back(b);
      if (phaseLists_[k].size() > phaseLive_[k].size() * 64) phaseLive_[k].push_back(0);
    }
  if (b->enableSent_) SetLive(b, true);
}

void Engine::SetLive(Behaviour* b, bool live) {
  if (!(b->phases_ & (Behaviour::kFixedUpdatePhase | Behaviour::kUpdatePhase | Behaviour::kLateUpdatePhase))) return;
  for (int k = 0; k < 3; ++k) {
    const size_t i = b->phaseIndex_[k];
    if (i >= phaseLists_[k].size() || phaseLists_[k][i] != b) continue;
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (live)
      phaseLive_[k][i / 64] |= bit;
    else
      phaseLive_[k][i / 64] &= ~bit;
  }
}

namespace {

// The first set mark at or after i among n entries, n if none.
size_t NextMark(const std::vector<uint64_t>& words, size_t n, size_t i) {
  size_t w = i / 64;
  if (i >= n) return n;
  uint64_t bits = words[w] & (~uint64_t{0} << (i % 64));
  while (!bits) {
    if (++w >= words.size()) return n;
    bits = words[w];
  }
  return std::min(n, w * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

}  // namespace

size_t Engine::NextLive(int k, size_t i) const { return NextMark(phaseLive_[k], phaseLists_[k].size(), i); }

void Engine::MarkToStart(Behaviour* b) {
  startsPending_ = true;
  if (const size_t i = b->registryIndex_; i < behaviours_.size()) toStart_[i / 64] |= uint64_t{1} << (i % 64);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
  if (const size_t i = b->registryIndex_; i < behaviours_.size() && behaviours_[i] == b) {
    behaviours_[i] = nullptr;
    toStart_[i / 64] &= ~(uint64_t{1} << (i % 64));
    ++behaviourCloseUp_.holes;
  }
  b->registryIndex_ = SIZE_MAX;
  for (int k = 0; k < 3; ++k) {
    auto& list = phaseLists_[k];
    if (const size_t i = b->phaseIndex_[k]; i < list.size() && list[i] == b) {
      list[i] = nullptr;
      phaseLive_[k][i / 64] &= ~(uint64_t{1} << (i % 64));
      ++phaseCloseUp_[k].holes;
    }
    b->phaseIndex_[k] = SIZE_MAX;
  }
}

void Engine::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->enableSent_) b->OnApplicationPause(paused);
}

// ---- the frame ----

void Engine::RunStarts() {
  // Most frames enable nothing new: skip the walk over every behaviour.
  if (!startsPending_) return;
  startsPending_ = false;
  for (size_t i = NextMark(toStart_, behaviours_.size(), 0); i < behaviours_.size(); i = NextMark(toStart_, behaviours_.size(), i + 1)) {
    toStart_[i / 64] &= ~(uint64_t{1} << (i % 64));
    Behaviour* b = behaviours_[i];
    if (b && b->enableSent_ && !b->started_) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Engine::RunInvokes() {
  if (invokes_.empty()) return;
  double now = time_.time();
  int64_t frame = time_.frameCount();
  bool any = false;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    InvokeEntry& inv = invokes_[i];
    if (inv.cancelled) {
      any = true;
      continue;
    }
    if (!detail::Resolve(inv.owner)) {
      inv.cancelled = true;
      any = true;
      continue;
    }
    if (frame <= inv.armFrame || now + 1e-6 < inv.next) continue;
    if (inv.rate < 0)
      inv.cancelled = true;
    else
      inv.next += std::max(inv.rate, 1e-4f);
    auto fn = inv.fn;  // the call may add invokes and move the vector
    fn();
    any = any || invokes_[i].cancelled;
  }
  if (any) invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }), invokes_.end());
}

void Engine::FlushDestroys() {
  if (!delayedDestroys_.empty()) {
    double now = time_.time();
    // No increment after an erase, as the next entry has slid into place i.
    for (size_t i = 0; i < delayedDestroys_.size();) {
      auto& d = delayedDestroys_[i];
      if (!d.go) {
        delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      } else if (now + 1e-6 >= d.at) {
        // Goes onto destroyQueue_, which the loop below empties in this same flush.
        Destroy(d.go.Get());
        delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  // Destroys queued by OnDestroy hooks run in the same flush.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // Swapped with lists kept from flush to flush, so that neither queue loses its memory.
    flushingComponents_.swap(componentDestroyQueue_);
    for (auto& c : flushingComponents_)
      if (Component* p = c.Get()) DestroyImmediate(p);
    flushingComponents_.clear();
    // Hooks run by the loop below add to destroyQueue_, not to the list being walked; the outer
    // while picks them up.
    flushingObjects_.swap(destroyQueue_);
    for (auto& g : flushingObjects_)
      if (GameObject* p = g.Get()) DestroyImmediate(p);
    flushingObjects_.clear();
  }
}

namespace {

// Moves a mark from an entry's old place to its new one (lower, and clear: a hole's mark is).
void MoveMark(std::vector<uint64_t>& words, size_t from, size_t to) {
  const uint64_t bit = uint64_t{1} << (from % 64);
  if (!(words[from / 64] & bit)) return;
  words[from / 64] &= ~bit;
  words[to / 64] |= uint64_t{1} << (to % 64);
}

}  // namespace

// At the pass's end the gap it left at the top is cut off, and `words` (the list's marks, a
// bit per entry) follows.
template <class T, class Moved>
void Engine::CloseUpStep(CloseUpState& c, std::vector<T>& list, std::vector<uint64_t>* words, Moved moved) {
  if (!c.running) {
    if (c.holes < c.threshold) return;
    c.running = true;
    c.read = c.write = 0;
  }
  for (const size_t end = std::min(list.size(), c.read + kCompactStep); c.read < end; ++c.read) {
    if (!list[c.read]) {
      --c.holes;
      continue;
    }
    if (c.write != c.read) {
      list[c.write] = std::move(list[c.read]);
      list[c.read] = nullptr;
      moved(list[c.write], c.read, c.write);
    }
    ++c.write;
  }
  if (c.read < list.size()) return;
  list.resize(c.write);
  if (words) words->resize((c.write + 63) / 64);
  c.running = false;
}

void Engine::Compact() {
  // The behaviour lists are walked every frame (skipping holes 64 at a time): they close up
  // once a few dozen entries left. The object list is walked only by searches: it waits until
  // half of it is holes (a scene unloaded, mostly).
  objectCloseUp_.threshold = std::max<size_t>(kCompactHoles, objects_.size() / 2);
  CloseUpStep(objectCloseUp_, objects_, nullptr, [](std::unique_ptr<GameObject>& go, size_t, size_t to) { go->objectIndex_ = to; });
  CloseUpStep(behaviourCloseUp_, behaviours_, &toStart_, [this](Behaviour* b, size_t from, size_t to) {
    b->registryIndex_ = to;
    MoveMark(toStart_, from, to);
  });
  for (int k = 0; k < 3; ++k)
    CloseUpStep(phaseCloseUp_[k], phaseLists_[k], &phaseLive_[k], [this, k](Behaviour* b, size_t from, size_t to) {
      b->phaseIndex_[k] = to;
      MoveMark(phaseLive_[k], from, to);
    });
}

// The frame while suspended: scaled time stands still and no behaviour hook is called from here,
// but systems still get the unscaled time and render.
void Engine::SuspendedTick() {
  time_.deltaTime_ = 0.0f;
  input_.BeginFrame();
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SuspendedFrame(time_.unscaledDeltaTime_);
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
}

// Ends a frame that was suspended midway. It still draws and flushes destroys, but leaves scene
// changes, Compact and EndFrame to a later full frame. It must clear inTick_ itself, because Tick
// returns straight after it.
void Engine::HaltedFrame() {
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  FlushDestroys();
  inTick_ = false;
}

void Engine::Tick(float frameSeconds) {
  inTick_ = true;
  // 1. clocks and input
  float unscaled = std::min(std::max(frameSeconds, 0.0f), time_.maximumDeltaTime);
  time_.frameCount_ += 1;
  time_.unscaledDeltaTime_ = unscaled;
  time_.deltaTime_ = unscaled * time_.timeScale;
  time_.unscaledTime_ += unscaled;
  time_.realtime_ += std::max(frameSeconds, 0.0f);
  if (suspended_) {
    SuspendedTick();
    inTick_ = false;
    return;
  }
  input_.BeginFrame();
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->InputSampled();
  // A full-screen ad started by this frame's input, update or routine stops the frame there:
  // nothing moves between the tap and the ad.
  if (suspended_) return HaltedFrame();

  // 2. fixed steps (behaviours made last frame start first)
  RunStarts();
  time_.accumulator_ += time_.deltaTime_;
  const double step = time_.fixedDeltaTime;
  while (time_.accumulator_ + 1e-7 >= step) {
    time_.accumulator_ -= step;
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    for (size_t i = NextLive(0, 0); i < phaseLists_[0].size(); i = NextLive(0, i + 1))
      if (Behaviour* b = phaseLists_[0][i]; b->started_) b->FixedUpdate();
    SyncSystems();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep_ = false;
  }
  time_.time_ += time_.deltaTime_;

  // 3. Start, Update
  RunStarts();
  for (size_t i = NextLive(1, 0); i < phaseLists_[1].size(); i = NextLive(1, i + 1))
    if (Behaviour* b = phaseLists_[1][i]; b->started_) b->Update();
  if (suspended_) return HaltedFrame();

  // 4. coroutines, invokes, tweens and animators
  routines_.ResumeFrame();
  RunInvokes();
  if (suspended_) return HaltedFrame();
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameUpdate(time_.deltaTime_, time_.unscaledDeltaTime_);

  // 5. LateUpdate
  for (size_t i = NextLive(2, 0); i < phaseLists_[2].size(); i = NextLive(2, i + 1))
    if (Behaviour* b = phaseLists_[2][i]; b->started_) b->LateUpdate();

  // 6. render
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

  // 7. end of frame
  routines_.ResumeEndOfFrame();

  // 8. destroys, scene changes
  FlushDestroys();
  scenes_->ProcessPending();
  FlushDestroys();
  Compact();
  FreeDead(std::max(kFreeStep, graveyardCount_ / 16));
  SyncSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  inTick_ = false;
}

}  // namespace engine
