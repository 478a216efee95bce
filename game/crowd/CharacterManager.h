#pragma once
// The crowd of one level: size, power, model, formation and the operations that change them.
//
// Entry 0 of the list stands in the centre slot (0, 0); entry n >= 1 in the n-th slot of the
// ring order. Dead entries stay in the list until CheckChangeCount drops them. The crowd never
// holds more than 49 monsters; a size of 0 or less after a count change loses the level.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/kit/FrameBudget.h"
#include "game/rules/GateRule.h"

class MonsterManager;
class PlayerController;
class PlayerDataManager;
class SkinManager;

class CharacterManager : public engine::Behaviour {
 public:
  static constexpr int kMaxCount = GateRule::kMaxCrowd;
  // A count gate's newcomers on the road: switching a monster on is a few dozen objects' work,
  // so a big gain streams in, this many a frame. The count says the new size at once.
  static constexpr int kJoinsPerFrame = 4;
  // Bodies a gate dropped that take their grey look each frame.
  static constexpr int kDeadLooksPerFrame = 3;
  // Monsters that take their new model each frame in a run when the crowd's power crosses a
  // threshold: the others follow in the next frames (their power counts at once).
  static constexpr int kRemodelsPerFrame = 16;

  std::vector<engine::Ref<MonsterManager>> _monstersManagers;
  int countNow = 1;
  int powerNow = 0;
  float dis2Mon = 0.1f;
  float speedMonster = 0.1f;
  float speedAttackAnim = 0.0f;
  int numMonsterNow = 0;
  int numDamageNow = 10;
  int numKill = 0;  // enemies killed this level
  // What took the last monster that died, for the lose screen to say.
  enum class Loss { None, Trap, Enemy, Shooter, Gate };
  Loss lastLoss = Loss::None;
  engine::Ref<PlayerDataManager> playerDataManager;
  bool isGoDoneEndgame = false;
  bool isTouchNotMove = false;
  engine::Ref<PlayerController> owner;

  // The 48 formation slots around the centre: rings 1..4 ((r-1)^2 < i^2 + j^2 <= r^2), within a
  // ring columns ascending, within a column rows ascending.
  static const std::array<std::pair<int, int>, 48>& RingOrder();
  // Model index for a power (hours); negative powers give 0, 850 and above give 22.
  static int CheckPower(int power);
  // A slot's place in the crowd container at the current spacing; even columns sit half a
  // spacing ahead.
  engine::Vector3 SlotPosition(int i, int j) const;

  // A fresh crowd from the saved size and power, facing the camera.
  void Init();
  // Where the lobby crowd stands once its container and every monster reach their places: the
  // centre of the formation (world) and the radius on the ground that holds every monster whole.
  void LobbyFootprint(engine::Vector3& centre, float& radius) const;
  // The lobby camera framed on that footprint (after a change of size or model, a glide).
  void FrameLobbyCamera(bool animated) const;
  void SpawnCircle();
  // Drops dead entries and walks every monster towards its slot.
  void UpdateIngame();
  void UpdateInEndGame();
  // Spacing by crowd size; entries 1.. take the ring slots in order.
  void CheckChangeTarget();
  void CheckChangeCount();
  void RotateEnterGame();
  // Lobby power upgrade: always +5 (the argument is not used), saved, the crowd re-modelled
  // when the model index changes.
  void AddPowerNow(int numPower);
  // Grows (new monsters in the free slots) or shrinks (the last entries fall as ragdolls).
  void AddCountMonster(int countMonster, bool isInLobby);
  // A count gate: b is '+', '-', U+00D7 (multiply) or U+00F7 (divide); any other sign
  // multiplies the count by (1 - a) as a loss.
  void ChangeCountDoor(int a, char16_t b);
  // Adds `a` hours to the crowd and to every monster, re-modelling those that leave their
  // model's power range.
  void ChangePowerDoor(int a);
  void AddX2SpeedAttack(int speedAttack);
  void SetSpeedAttackAnim();
  // A bystander joins with its own model and power floor; refused when the crowd is full or it
  // already belongs to the crowd.
  void AddPeople(MonsterManager* monster);
  // 0.01 s later: a loss when no monster of the list is alive.
  void CheckGameLose();
  // A live monster's transform, uniformly at random; null when none is left.
  engine::Transform* GetTargetMonster();
  // The arena formation: wide rows (five columns on a boss level, nine otherwise).
  void ChangeTeamEndgame();
  void DestroyAllMonster();
  int LiveCount() const;
  void LateUpdate() override;

 private:
  MonsterManager* CreateMonster(int model);
  // Hidden monsters made with the crowd, enough to fill it and to fill it again: a crowd that
  // grows on the road takes them (in the model it needs) and builds nothing.
  void FillReserve();
  // A reserve monster of `model`, shown; a new one when the reserve is spent.
  MonsterManager* TakeMonster(int model);
  // A reserve monster into list entry (i, j) of the formation; false when none could be had.
  bool Join(int i, int j, bool isInLobby);
  // Whether this frame has a join left (kJoinsPerFrame a frame); takes it.
  bool JoinTurn();
  // The monsters a count gate owes the crowd, up to this frame's joins.
  void JoinOwed();
  // Re-checks the model of list entry `index` after its power changed by numAddPower.
  void CheckChangeMonster(size_t index, int numAddPower);
  // Whether this frame has a model change left in a run (kRemodelsPerFrame a frame); takes it.
  bool RemodelTurn();
  // The monsters whose power left their model's range, up to this frame's model changes.
  void RemodelOwed();
  // Gives list entry `index` the model its power asks for.
  void ApplyModel(size_t index);
  // Turns the monster into `model` where it stands, starting over as a new monster of that
  // model would (animator, attack layer, what was turning it); false when its template cannot
  // (it is then replaced by a new monster). spreadParts: see MonsterModels::ChangeModel.
  bool Remodel(MonsterManager& m, int model, bool spreadParts = false);
  // The equipped held item's id, or -1.
  int EquippedItem() const;
  // A monster leaving the crowd: ragdoll, dead look, its body left to the map.
  void Fall(MonsterManager* m, bool playSound);
  void PlaySound(bool up);

  // The spawn effect (burst and pop-in) of a monster that came or changed model, played a few
  // per frame by LateUpdate.
  void QueueFxSpawn(MonsterManager* m);
  static constexpr int kFxPerFrame = 2;
  static constexpr size_t kFxQueue = 8 * kMaxCount;
  std::vector<engine::Ref<MonsterManager>> fxQueue_;
  size_t fxNext_ = 0;
  // The dead look of the bodies a gate dropped (a crowd lost at once greys hundreds of parts),
  // given a few per frame by LateUpdate.
  void QueueDeadLook(MonsterManager* m);
  std::vector<engine::Ref<SkinManager>> deadLooks_;
  size_t deadNext_ = 0;

  int joinsOwed_ = 0;
  FrameBudget joins_{kJoinsPerFrame};
  FrameBudget remodels_{kRemodelsPerFrame};

  std::vector<MonsterManager*> targetScratch_;
  std::vector<engine::Ref<MonsterManager>> reserve_;
};
