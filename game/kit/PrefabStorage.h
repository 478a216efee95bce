#pragma once
// The one scene object holding shared visual assets (set up by the scene builder). It also
// parks despawned pooled objects under itself.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/kit/SimplePool.h"

namespace engine {
class Engine;
class Texture;
class AnimatorController;
}  // namespace engine

class PrefabStorage : public engine::Behaviour {
 public:
  engine::Prefab psPunch;                                             // particle effect of a punch hit
  std::shared_ptr<SimplePool::Pool> poolPunch;                        // its parked copies
  std::shared_ptr<const engine::Texture> TextureNull;                 // an empty texture
  std::vector<std::shared_ptr<engine::AnimatorController>> aniEnemy;  // [0] ninja variant, [1] Halloween
  std::vector<engine::Prefab> Hats;                                   // hat models by hat id
  engine::Prefab DefaultHat;

  // The registered storage; when none is, the first live one found (every further one logs
  // "There shouldn't be more than one PrefabStorage!" and is destroyed). None when there is none.
  static PrefabStorage* Instance(engine::Engine& engine);

  // A new storage registers itself, replacing any earlier one.
  void Awake() override;

 private:
  static inline engine::Ref<PrefabStorage> instance;
};
