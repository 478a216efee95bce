#pragma once
// "+N" where an enemy falls: the coins it paid, rising and fading over its body. A few labels
// are made with the main scene and reused oldest first, so a kill makes nothing. Numbers come
// from JuiceTuning; nothing of play reads them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class WorldText;
}  // namespace engine

class KillPopups : public engine::Behaviour {
 public:
  struct Slot {
    engine::Ref<engine::WorldText> text;
    engine::Vector3 at{0, 0, 0};
    float age = -1.0f;  // < 0: parked
  };
  std::vector<Slot> slots;
  int shown = 0;

  // The labels under a new object of the scene being built.
  static KillPopups* Build(engine::Engine& e);
  // Shows and parks the parked labels at once, so that the list of drawn texts has room for
  // them beside a freshly loaded level's own.
  static void MakeRoom(engine::Engine& e);
  // Pops `coins` at `at` (world) on the scene's popups, when there are any.
  static void Show(engine::Engine& e, const engine::Vector3& at, int coins);

  void Pop(const engine::Vector3& at, int coins);
  void Update() override;

 private:
  static inline engine::Ref<KillPopups> ins_;
  size_t next_ = 0;
};
