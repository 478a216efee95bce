#pragma once
// One monster of the crowd: its formation slot, its power and the power range its model
// stands for, the attack that fires bullets forward, and the body that falls when it dies.
//
// Attack rate: the attack layer's state plays at (1 + speedAttack) times its base rate, so
// the crowd fires from the start (speedAttack 0: one shot per attack loop of the model, about
// two a second) and every fire-rate gate (+1) adds one base rate: the first gate doubles it,
// the pre-level boost (+2) triples it. The base rate is the model's attack clip length.
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorHash.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/kit/SimplePool.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
class RagdollManager;
class SkinManager;
class MonsterRig;

class MonsterManager : public engine::Behaviour {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static constexpr int kAttackLayer = 1;
  static constexpr float kRagdollSeconds = 1.5f;

  engine::Ref<RagdollManager> ragdollMonster;
  engine::Ref<SkinManager> skinMonster;
  // Its dress; a crowd's model change reads it for every monster in one frame.
  engine::Ref<MonsterRig> rigMonster;
  int powerNow = 0;
  int powerLimitUp = 10;                     // exclusive
  int powerLimitDown = 0;                    // inclusive
  engine::Ref<engine::Transform> v3Begin;    // where bullets start
  int i = 0;                                 // formation column
  int j = 0;                                 // formation row
  const engine::Prefab* FxAttack = nullptr;  // the bullet
  // Parked bullets of FxAttack to reuse (none: every shot instantiates).
  std::shared_ptr<SimplePool::Pool> poolAttack;
  engine::Ref<engine::Animator> aniMonster;
  engine::Ref<engine::ParticleSystem> psSpawn;
  float numLayerAttack = 0.0f;
  float numLayerTarget = 0.0f;
  Clip soundHappy;
  Clip soundDead;
  // Times it changed model where it stands. To the enemies each change is a new monster: one
  // that chose it (and noted this count) chooses again.
  int remodels = 0;
  bool fxQueued = false;  // its spawn effect waits in the crowd's queue

  // The remodels of the crowd monster at `t`, or -1 when there is none (it died: a dying
  // monster drops its MonsterManager at once).
  static int RemodelsOf(const engine::Transform* t);

  void PlayFxSpawn();
  // Moves the attack-layer weight towards its target by at most 2 per second.
  void UpdateInEndGame();
  // Fires a bullet into the crowd's bullet container, unless the attack layer is below half
  // weight (an attack fading in or out does not fire).
  void OnAttackFrame();
  // Ragdoll for 1.5 s with an upward push.
  void TurnOnRagdoll();
  void ChangeSkinDead();
  // True when powerNow lies outside [powerLimitDown, powerLimitUp).
  bool CheckLimitPower() const;

  void SetBool(const char* name, bool value);
  void SetFloat(const char* name, float value);
  // A parameter hashed when compiled: the crowd sets these on every monster at a change.
  struct Param {
    std::string_view name;
    int hash;
    explicit constexpr Param(std::string_view n) : name(n), hash(engine::AnimatorStringToHash(n)) {}
  };
  static const Param kIsRun, kSpeedAttack;
  void SetBool(const Param& p, bool value);
  void SetFloat(const Param& p, float value);
  void TurnOnItemSkin(int numItem, bool isRandom);

  // Animation events arrive as messages.
  void OnMessage(std::string_view method) override;
  // Bullets fired so far.
  int shots() const { return shots_; }

 private:
  engine::GameObject* SpawnBullet(engine::Transform* container);
  int shots_ = 0;
};

inline constexpr MonsterManager::Param MonsterManager::kIsRun{"isRun"};
inline constexpr MonsterManager::Param MonsterManager::kSpeedAttack{"speedAttack"};
