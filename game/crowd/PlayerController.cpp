/*
 * Assemble creates the crowd's object tree from the root down and joins the components by
 * references afterwards, once the objects they point to exist. The root is rolled by 90 degrees,
 * so the branches that must stand upright carry the opposite roll. InitPet and InitPetOnRoad both
 * fill petController, destroying the pet held before, and both give the new one pointPetFollow, so
 * that point has to be set before either is called.
 */
#include "game/crowd/PlayerController.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PetNew.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

namespace {
// A turn about local z: 90 degrees takes x to y and y to -x, and Roll(-90) under Roll(90) cancels
// out.
engine::Quaternion Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 0, 1)); }
}  // namespace

PlayerController* PlayerController::Assemble(engine::Engine& e, std::shared_ptr<const engine::SplinePath> path) {
  engine::GameObject* root = e.CreateGameObject("Player");
  auto* pc = root->AddComponent<PlayerController>();
  auto* follower = root->AddComponent<engine::PathFollower>();
  follower->rotationOffset = Roll(90.0f);
  // Without a path the follower has nothing to place the root by, so the root gets the roll
  // directly; the counter-rolls of its children rely on it in both cases.
  if (path)
    follower->SetPath(std::move(path));
  else
    root->transform()->SetLocalRotation(Roll(90.0f));
  auto* cm = root->AddComponent<CharacterManager>();
  auto* ui = root->AddComponent<CharacterUI>();

  engine::GameObject* steer = e.CreateGameObject("Steering", root->transform());
  auto* mv = steer->AddComponent<CharacterMovement>();
  engine::GameObject* monsters = e.CreateGameObject("Monsters", steer->transform());
  monsters->transform()->SetLocalRotation(Roll(-90.0f));

  // Gates and zones react to this one collider, once per crowd whatever its size.
  engine::GameObject* heart = e.CreateGameObject("Heart", monsters->transform());
  heart->SetTag("Heart");
  heart->transform()->SetLocalPosition({0, 0.05f, 0.04f});
  auto* box = heart->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->size = {0.06f, 0.1f, 0.06f};
  auto* body = heart->AddComponent<engine::Rigidbody>();
  // Kinematic and weightless, the body goes where the crowd's transform takes it instead of being
  // moved by gravity or contacts.
  body->isKinematic = true;
  body->useGravity = false;
  auto* ev = heart->AddComponent<CharacterEvent>();

  engine::GameObject* label = e.CreateGameObject("PowerLabel", monsters->transform());
  label->transform()->SetLocalPosition({0, 0.16f, 0.0f});
  label->transform()->SetLocalScale({0.0003f, 0.0003f, 1.0f});
  engine::GameObject* textGo = e.CreateGameObject("Text", label->transform());
  // The scales multiply: a text size of 100 times 1.8 times 0.0003 comes to 0.054 in the crowd's
  // frame.
  textGo->transform()->SetLocalScale({1.8f, 1.8f, 1.8f});
  auto* text = textGo->AddComponent<engine::WorldText>();
  text->size = 100.0f;
  text->faceCamera = true;
  text->outlineWidth = 0.08f;
  label->SetActive(false);

  // Bullets fly in the root's forward direction; the container is upright like the crowd's.
  engine::Transform* upright = e.CreateGameObject("Upright", root->transform())->transform();
  upright->SetLocalRotation(Roll(-90.0f));
  engine::GameObject* bullets = nullptr;
  if (const engine::Prefab* p = e.resources().Load("Crowd/BulletEmpty"); p && *p) bullets = e.Instantiate(*p, root->transform());
  if (!bullets) bullets = e.CreateGameObject("Bullets", root->transform());
  bullets->transform()->SetLocalRotation(Roll(-90.0f));
  bullets->transform()->SetLocalPosition({0, 0, 0});
  // Room is taken up front, so the child list need not grow while up to this many bullets are in
  // flight.
  bullets->transform()->ReserveChildren(MonsterModels::kBulletsInFlight);
  engine::GameObject* wall = nullptr;
  if (const engine::Prefab* p = e.resources().Load("Crowd/WallDeleteBullet"); p && *p) wall = e.Instantiate(*p, root->transform());
  if (wall) {
    // Its template places it ahead of the crowd in an upright frame.
    engine::Vector3 ahead = wall->transform()->localPosition();
    wall->transform()->SetLocalRotation(Roll(-90.0f));
    // The position is set in the root's rolled frame, so it needs the counter-roll as much as the
    // rotation does. An offset of (0.1, 0.2, 3) is stored as (0.2, -0.1, 3), and the root's roll
    // turns it back into (0.1, 0.2, 3).
    wall->transform()->SetLocalPosition(Roll(-90.0f) * ahead);
  }

  engine::GameObject* petPoint = e.CreateGameObject("PointPet", upright);
  petPoint->transform()->SetLocalPosition({0.12f, 0, -0.05f});

  mv->monsterParent = engine::Ref<engine::Transform>(monsters->transform());
  mv->owner = engine::Ref<PlayerController>(pc);
  cm->owner = engine::Ref<PlayerController>(pc);
  ev->owner = engine::Ref<PlayerController>(pc);
  ev->characterManager = engine::Ref<CharacterManager>(cm);
  ev->bulletParent = engine::Ref<engine::Transform>(bullets->transform());
  // The pet's shots fly under the root: room for a few at once beside what it holds, and for
  // the new wall that comes in before the old one leaves at a turn.
  root->transform()->ReserveChildren(static_cast<size_t>(root->transform()->childCount()) + 2 * PetController::kPrewarmedShots + 1);
  if (wall) ev->wallDeleteBullet = engine::Ref<engine::GameObject>(wall);
  ev->bulletEmpty = e.resources().Load("Crowd/BulletEmpty");
  ui->characterManager = engine::Ref<CharacterManager>(cm);
  ui->imgPower = engine::Ref<engine::Transform>(label->transform());
  ui->textPowerNow = engine::Ref<engine::WorldText>(text);
  pc->characterMovement = engine::Ref<CharacterMovement>(mv);
  pc->characterEvent = engine::Ref<CharacterEvent>(ev);
  pc->characterManager = engine::Ref<CharacterManager>(cm);
  pc->characterUI = engine::Ref<CharacterUI>(ui);
  pc->pathFollower = engine::Ref<engine::PathFollower>(follower);
  pc->pointPetFollow = engine::Ref<engine::Transform>(petPoint->transform());
  return pc;
}

void PlayerController::InitPet() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  // A missing context or data manager reads as -1, the same as nothing equipped, so the shown pet
  // is removed.
  const int id = data ? data->GetIdEquipSkin(TypeEquipment::HAT) : -1;
  auto removePet = [this] {
    if (PetController* old = petController.Get()) engine().Destroy(old->gameObject());
    petController = engine::Ref<PetController>();
  };
  if (id == -1) {
    removePet();
    return;
  }
  // The number alone would not do: unequipping empties petController but leaves numPetNow, so
  // putting the same id on again has to build a new pet.
  if (petController && id == numPetNow) return;
  removePet();
  // An id outside the table becomes a null template and takes the warning path below; with 3
  // templates, id 3 is already out of range.
  const engine::Prefab* prefab =
      id >= 0 && id < static_cast<int>(characterConfig.petController.size()) ? characterConfig.petController[static_cast<size_t>(id)] : nullptr;
  if (!prefab || !*prefab) {
    engine::Log::Warning(fmt::format("Pet {} has no template (there are {}); no pet is shown", id, characterConfig.petController.size()));
    numPetNow = -1;
    return;
  }
  engine::GameObject* go = engine().Instantiate(*prefab, gm ? gm->LevelRoot() : nullptr);
  PetController* pet = go ? go->GetComponentInChildren<PetController>(true) : nullptr;
  if (!pet) {
    if (go) engine().Destroy(go);
    numPetNow = -1;
    return;
  }
  petController = engine::Ref<PetController>(pet);
  numPetNow = id;
  // The pet is not placed under the crowd root, so it does not inherit the crowd's hidden state
  // and has to copy it.
  go->SetActive(gameObject()->activeInHierarchy());
  pet->Init(pointPetFollow.Get());
}

void PlayerController::InitPetOnRoad(PetNew* petNew) {
  PetController* pet = petNew ? petNew->petController.Get() : nullptr;
  // The pet already held must stop here, since the next line would destroy the very pet being
  // picked up.
  if (!pet || pet == petController.Get()) return;
  if (PetController* old = petController.Get()) engine().Destroy(old->gameObject());
  pet->SetEnabled(true);
  // The reach goes on together with the controller, because enemies register when they come inside
  // it.
  if (auto* reach = pet->GetComponent<engine::SphereCollider>()) reach->SetEnabled(true);
  petController = engine::Ref<PetController>(pet);
  pet->InitOnRoad(pointPetFollow.Get());
}
