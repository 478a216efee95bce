#pragma once
// The six pets (HAT ids 0..5), built from primitives and registered as "Pet/<id>": a puppy, a
// kitten, a chick, a slime, a robot and a baby dragon, each about 0.05 tall with a
// PetController (its reach: a trigger tagged "Pet" of kReach), and an animator with bools
// "isRun", "isFighting", "isDie", float "Power" (0..2, the attack variant) whose attacks send
// "OnAttackFrame". "Pet/Shot" is the pet's shot: a glowing orb tagged "Bullet" (no bullet
// data: it hurts, without a crowd bullet's spark or sound). "Pet/Pickup" is the turning ring a
// road pet waits in.
namespace engine {
class Engine;
}

class PetModels {
 public:
  static constexpr int kCount = 6;
  static constexpr float kScale = 0.05f;
  static constexpr float kReach = 0.45f;  // level units around the pet
  static void Register(engine::Engine& e);
};
