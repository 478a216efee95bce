#pragma once
// One model's dress for the slots of a monster's rig (see MonsterPartBuilder), worked out once
// when the models are registered: each slot's place, turn and size, whether it shows, its
// meshes and material, and the ragdoll boxes. Putting it on a monster sets those and nothing
// else, so that a whole crowd can change model in a frame without laying anything out again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/art/PartMeshes.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class MonsterRig;

class MonsterLayout {
 public:
  enum class Kind : uint8_t {
    Pivot,  // placed and turned; shown or hidden by others (the dead eyes)
    Mesh,   // a mesh shown with this dress
    Hidden  // a mesh slot this model has no part for
  };
  struct Slot {
    Kind kind = Kind::Pivot;
    bool skin = false;  // part of the body: greyed when dead, casts the model's shadow
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 scale{1};
    PartMeshes::Set meshes;
    std::shared_ptr<engine::Material> material;
  };
  struct Bone {
    engine::Vector3 center{0};
    engine::Vector3 size{0};
  };

  std::vector<Slot> slots;
  std::vector<Bone> bones;
  std::vector<size_t> pivots;  // the indices of the pivot slots, filled by Seal
  std::vector<size_t> parts;   // and of the mesh slots

  // Indexes the slots once they are all recorded.
  void Seal();

  // Dresses the rig's slots in their order and refills `renderers` (and the rig model's parts)
  // with the skin parts, in that order too. False, having dressed what it could, when the rig
  // was not built with these slots.
  bool Apply(MonsterRig& rig, std::vector<engine::Ref<engine::Renderer>>& renderers) const;
  // Apply in two halves: the frame (the pivots the animator moves and the parts hang on, and
  // the ragdoll boxes; false as Apply), then the mesh parts, which only show.
  bool ApplyFrame(MonsterRig& rig) const;
  bool ApplyParts(MonsterRig& rig, std::vector<engine::Ref<engine::Renderer>>& renderers) const;
};
