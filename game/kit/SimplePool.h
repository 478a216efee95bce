#pragma once
// An object pool: a pooled object (one with a PoolMember) is parked when despawned and handed
// out again by Spawn; anything else despawned is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  class Pool : public std::enable_shared_from_this<Pool> {
   public:
    explicit Pool(engine::Prefab prefab) : prefab(std::move(prefab)) {}
    // An active object is deactivated and pushed on `inactive` (an inactive one is left
    // alone, so it is never parked twice); either way it moves under the PrefabStorage
    // object, keeping its world position.
    void Despawn(engine::GameObject* obj);
    // Makes `obj` (a new copy of the template) a member. The frame that builds a member also
    // makes room for it to be parked: in this list and under the storage, so that parking and
    // handing out never grow a list mid-play.
    void Adopt(engine::GameObject* obj);
    // The last parked object that can come back (still alive, parked and not being destroyed),
    // taken off the list and left as it is: inactive, under the storage. Null when none can.
    // One made ahead by Prebuild comes out with the ids of an object made now.
    engine::GameObject* TakeParked();

    int nextId = 1;
    // Parked objects, the last parked on top; entries may have died since. The memory is kept
    // while a pool fills and empties every second.
    std::vector<engine::Ref<engine::GameObject>> inactive;
    size_t built = 0;  // members made through Adopt
    // The bottom entries of `inactive` that Prebuild made and play has not used yet: they come
    // out only once every used one is out, when a pool without them would have built one.
    size_t fresh = 0;
    engine::Prefab prefab;  // the template the pool copies
  };

  // Marks an object as a member of `myPool`.
  class PoolMember : public engine::Component {
   public:
    std::shared_ptr<Pool> myPool;
  };

  // A parked object of `pool` (or a new copy of its template, made a member) under `parent`,
  // active; null when the template builds nothing.
  static engine::GameObject* Spawn(engine::Engine& e, const std::shared_ptr<Pool>& pool, engine::Transform* parent);
  // From `pool` when there is one, else a new copy of `prefab`; null when neither builds.
  static engine::GameObject* SpawnOr(engine::Engine& e, const std::shared_ptr<Pool>& pool, const engine::Prefab* prefab, engine::Transform* parent);
  // Parks new copies until `pool` holds at least `count` parked objects, so that the first uses
  // in play take from the pool instead of building (and allocating) mid-run.
  static void Prewarm(engine::Engine& e, const std::shared_ptr<Pool>& pool, size_t count);
  // As Prewarm, for a pool whose objects meet others: the new copies wait under every parked
  // one and each takes its contact order when it first comes out, so that play goes as it went
  // when the pool built on demand.
  static void Prebuild(engine::Engine& e, const std::shared_ptr<Pool>& pool, size_t count);
  // Nothing for none; parks a pooled object in its pool; switches off and destroys any other
  // object. Either way it meets nothing more in this physics step.
  static void Despawn(engine::GameObject* obj);

 private:
  // A new copy of the pool's template under `parent`, made a member; null when it builds nothing.
  static engine::GameObject* Build(engine::Engine& e, const std::shared_ptr<Pool>& pool, engine::Transform* parent);
};
