/*
 * Turns the crowd's contacts with tagged zones into changes to the crowd, its bullets and the
 * level's result. A Rotate zone leaves the old bullet wall and container behind and puts
 * replacements under the crowd, taken from the spares that PrepareTurns made or built on the spot.
 * The Endgame zone holds the crowd still, starts the arena and gives steering back after a delay.
 * GameWin and GameLose share isGameOver, so the first result stands. The animation helpers go
 * through CharacterManager's monster list and skip entries whose monster is gone.
 */
#include "game/crowd/CharacterEvent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/WinCelebration.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
#include "game/kit/ObjectOrder.h"

namespace {
void HideTutorial() {
  if (GameContext* gm = GameContext::Current())
    if (engine::GameObject* tut = gm->SteerHint()) tut->SetActive(false);
}
}  // namespace

// The tags are tried in turn and at most one handler runs; a collider with none of these tags has
// no effect.
void CharacterEvent::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* zone = other.gameObject();
  if (zone->CompareTag("Rotate"))
    EnterRotate(zone);
  else if (zone->CompareTag("RotateDone"))
    EnterRotateDone(zone);
  else if (zone->CompareTag("ReturnNormal"))
    EnterReturnNormal(zone);
  else if (zone->CompareTag("Endgame"))
    EnterEndgame();
}

engine::Transform* CharacterEvent::LevelHolder() const {
  if (GameContext* gm = GameContext::Current()) return gm->LevelRoot();
  return nullptr;
}

// Makes one wall and one bullet container per expected turn, switched off under `park`, so that
// EnterRotate need not build them in the middle of a run. If the wall prefab does not load, only
// containers are made.
void CharacterEvent::PrepareTurns(size_t turns, engine::Transform* park) {
  const engine::Prefab* wall = engine().resources().Load("Crowd/WallDeleteBullet");
  for (size_t k = 0; k < turns; ++k) {
    if (wall && *wall)
      if (engine::GameObject* go = engine().Instantiate(*wall, park)) {
        go->SetActive(false);
        spareWalls_.emplace_back(go);
      }
    engine::GameObject* box = bulletEmpty && *bulletEmpty ? engine().Instantiate(*bulletEmpty, park) : engine().CreateGameObject("Bullets", park);
    // Room for the bullets in flight is reserved now, so that the child list need not grow while
    // the crowd shoots.
    box->transform()->ReserveChildren(MonsterModels::kBulletsInFlight);
    box->SetActive(false);
    spareContainers_.emplace_back(box);
  }
}

// Hands out the last spare that is still alive and drops those whose object is gone. With no spare
// left it copies the prefab, and failing that makes an empty object called `name`. The wall's call
// passes no name and can therefore get null; the container's call passes one and falls back to an
// empty object.
engine::GameObject* CharacterEvent::TakeSpare(std::vector<engine::Ref<engine::GameObject>>& spares, const engine::Prefab* prefab, const char* name,
                                              engine::Transform* root) {
  while (!spares.empty()) {
    engine::GameObject* go = spares.back().Get();
    spares.pop_back();
    if (!go) continue;
    // What meets bullets must take its contact order from now, as a new wall would.
    ObjectOrder::AsIfMadeNow(*go);
    go->transform()->SetParent(root, false);
    go->SetActive(true);
    return go;
  }
  if (prefab && *prefab) return engine().Instantiate(*prefab, root);
  return name ? engine().CreateGameObject(name, root) : nullptr;
}

// Without an owner the flag, the crowd count and the animation weight are still updated, but the
// wall and bullets are not swapped.
void CharacterEvent::EnterRotate(engine::GameObject* zone) {
  if (zone) zone->SetActive(false);
  isRotate = true;
  if (auto* cm = characterManager.Get()) cm->CheckChangeCount();
  SetLayerWeightAniMonsters(0);
  PlayerController* pc = owner.Get();
  engine::Transform* root = pc ? pc->transform() : nullptr;
  if (!root) return;
  engine::Transform* holder = LevelHolder();
  // The old wall and bullets keep their world place while the crowd turns.
  if (engine::GameObject* old = wallDeleteBullet.Get()) {
    engine::GameObject* copy = TakeSpare(spareWalls_, engine().resources().Load("Crowd/WallDeleteBullet"), nullptr, root);
    if (copy) {
      // The old wall's local pose has to be read before it is moved to the holder: keeping its
      // world place there rewrites its local values, and the copy would end up in the wrong spot
      // under the crowd.
      copy->transform()->SetLocalPosition(old->transform()->localPosition());
      copy->transform()->SetLocalRotation(old->transform()->localRotation());
      copy->transform()->SetLocalScale(old->transform()->localScale());
    }
    old->transform()->SetParent(holder, true);
    // When no copy could be made this clears the reference, and later turns then find no wall to
    // replace.
    wallDeleteBullet = engine::Ref<engine::GameObject>(copy);
  }
  if (engine::Transform* old = bulletParent.Get()) {
    engine::GameObject* fresh = TakeSpare(spareContainers_, bulletEmpty, "Bullets", root);
    // Position and rotation are taken over while the old container still hangs under the crowd,
    // for the same reason as with the wall.
    fresh->transform()->SetLocalPosition(old->localPosition());
    fresh->transform()->SetLocalRotation(old->localRotation());
    fresh->transform()->ReserveChildren(MonsterModels::kBulletsInFlight);
    old->SetParent(holder, true);
    bulletParent = engine::Ref<engine::Transform>(fresh->transform());
  }
}

void CharacterEvent::EnterRotateDone(engine::GameObject* zone) {
  isRotate = false;
  if (zone) zone->SetActive(false);
}

// Acts only while isTouchHeart is set. Otherwise the zone stays active and can still be met later.
void CharacterEvent::EnterReturnNormal(engine::GameObject* zone) {
  PlayerController* pc = owner.Get();
  if (!pc || !pc->isTouchHeart) return;
  pc->isTouchHeart = false;
  if (zone) zone->SetActive(false);
}

// Starts the arena phase once; isEndGame turns away further contacts. The crowd first settles with
// steering limits of 0 and isTouchNotMove set, and a call delayed by kArenaSettle then opens the
// limits and marks the movement as being in the endgame.
void CharacterEvent::EnterEndgame() {
  if (isEndGame) return;
  isEndGame = true;
  PlayerController* pc = owner.Get();
  CharacterManager* cm = characterManager.Get();
  CharacterMovement* mv = pc ? pc->characterMovement.Get() : nullptr;
  EndgameManager* arena = pc ? pc->endgameManager.Get() : nullptr;
  if (cm) cm->CheckChangeCount();
  SetLayerWeightAniMonsters(0);
  // Both limits at 0 leave no sideways room, which holds the crowd on the centre line until the
  // delayed call widens them.
  if (mv) mv->limitLeft = mv->limitRight = 0.0f;
  if (cm) cm->ChangeTeamEndgame();
  if (GameContext* gm = GameContext::Current())
    if (CameraController* cam = gm->MainCamera()) cam->EnterEndgame(arena && arena->isLevelBoss);
  if (pc)
    if (CharacterUI* ui = pc->characterUI.Get())
      if (engine::Transform* label = ui->imgPower.Get()) label->gameObject()->SetActive(false);
  if (cm) {
    cm->isGoDoneEndgame = true;
    cm->isTouchNotMove = true;
  }
  if (arena) arena->StartZombieMove();
  if (pc)
    if (engine::Transform* pet = pc->pointPetFollow.Get()) engine::DOLocalMove(pet, {0, 0.1f, 0.2f}, 1.0f);
  if (mv) mv->v3monsterParent = {0, 0, -0.05f};
  // The delayed call holds Refs instead of plain pointers, because either object may be destroyed
  // before the delay is over; it then skips that part.
  engine::Ref<CharacterManager> cmRef = characterManager;
  engine::Ref<CharacterMovement> mvRef(mv);
  Invoke(
      [cmRef, mvRef] {
        if (auto* c = cmRef.Get()) c->isTouchNotMove = false;
        if (auto* m = mvRef.Get()) {
          // Left is the positive side: the crowd may move between 0.08 and -0.08, a width of 0.16.
          m->limitLeft = 0.08f;
          m->limitRight = -0.08f;
          m->isEndgame = true;
        }
      },
      kArenaSettle);
  // An arena whose enemies are gone already (or that holds none) sees no enemy death that
  // would decide the win.
  if (arena)
    arena->CheckWinOnEntry();
  else
    Invoke([this] { GameWin(); }, 0.01f);
}

// Ends the level as lost unless a result already stands. The loss is recorded and the end of the
// level scheduled by two separate calls, then the crowd's path is stopped and the arena's enemies
// change their animation.
void CharacterEvent::GameLose() {
  if (isGameOver) return;
  GameContext* gm = GameContext::Current();
  if (gm) {
    gm->MarkLevelLost();
    gm->DelayedEndgame(LevelResult::Lose);
  }
  if (PlayerController* pc = owner.Get()) {
    if (auto* path = pc->pathFollower.Get()) path->speed = 0.0f;
    if (auto* arena = pc->endgameManager.Get()) arena->ChangeAnimLoseZombie();
  }
  HideTutorial();
  // BulletHomingMover reads this flag too and despawns its bullet as soon as it is set.
  isGameOver = true;
  isLose = true;
}

// Ends the level as won unless a result already stands; a win that arrives after a loss changes
// nothing, and the other way round.
void CharacterEvent::GameWin() {
  if (isGameOver) return;
  // The crowd celebrates where the camera stopped, however the finger was left.
  if (PlayerController* pc = owner.Get())
    if (auto* path = pc->pathFollower.Get()) path->speed = 0.0f;
  CharacterManager* cm = characterManager.Get();
  if (cm) {
    cm->CheckChangeCount();
    SetBoolAniMonsters("isWin", true);
    SetLayerWeightAniMonsters(0);
    // Takes back the flag that EnterEndgame set. isTouchNotMove is not touched here, as the
    // delayed call clears it.
    cm->isGoDoneEndgame = false;
  }
  if (GameContext* gm = GameContext::Current()) gm->MarkLevelWon();
  HideTutorial();
  isGameOver = true;
  if (PlayerController* pc = owner.Get()) WinCelebration::PlayForCrowd(engine(), pc->transform()->position());
}

void CharacterEvent::CheckItemOnMonster() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  CharacterManager* cm = characterManager.Get();
  if (!cm) return;
  // Without player data the id passed to the monsters is -1.
  int id = data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->TurnOnItemSkin(id, false);
}

void CharacterEvent::SetBoolAniMonsters(std::string_view nameBool, bool isBool) {
  CharacterManager* cm = characterManager.Get();
  if (!cm) return;
  // SetBool takes a C string, and a string_view need not end in a null character, so the name is
  // copied once before the loop.
  std::string name(nameBool);
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->SetBool(name.c_str(), isBool);
}

// Stores the weight as each monster's numLayerTarget and applies nothing to the animation itself.
void CharacterEvent::SetLayerWeightAniMonsters(int numValue) {
  CharacterManager* cm = characterManager.Get();
  if (!cm) return;
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->numLayerTarget = static_cast<float>(numValue);
}

void CharacterEvent::SetMonsterRun() {
  SetBoolAniMonsters("isRun", true);
  // During a turn the weight stays 0 even for a running crowd; outside a turn running raises it to
  // 1.
  SetLayerWeightAniMonsters(isRotate ? 0 : 1);
}

void CharacterEvent::SetMonsterIdle() {
  SetBoolAniMonsters("isRun", false);
  SetLayerWeightAniMonsters(0);
}
