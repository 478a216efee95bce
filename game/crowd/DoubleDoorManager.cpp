/*
 * One gate of a pair: Init dresses and labels it, and a collider tagged "Heart" entering it sets
 * off Use. The crowd's isTouchHeart flag is shared by all these gates, so once one is taken the
 * others refuse until it is cleared.
 */
#include "game/crowd/DoubleDoorManager.h"

#include "engine/core/Engine.h"
#include "engine/lang/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/WorldText.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/DoorShared.h"
#include "game/crowd/DoorStyle.h"
#include "game/crowd/PlayerController.h"

void DoubleDoorManager::Init() {
  DoorShared::Apply(DoorStyle::ColorsFor(type, b, true, DoorShared::CurrentPalette()), psGlow.Get(), psDust.Get(), textNum.Get(), textType.Get(),
                    panel.Get());
  if (auto* t = textType.Get()) t->SetText(engine().GetSystem<engine::Strings>().Text(DoorStyle::KindKey(type)));
  if (auto* t = textNum.Get()) t->SetText(DoorStyle::NumberText(b, a));
}

void DoubleDoorManager::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Heart")) Use();
}

void DoubleDoorManager::Use() {
  PlayerController* crowd = PlayerController::Ins();
  // Leaving here changes nothing, so a refused gate keeps its collider and can still be used
  // later.
  if (!crowd || crowd->isTouchHeart) return;
  if (auto* box = boxCollider.Get()) engine().Destroy(box);
  Vibration::Vibrate(50);
  if (auto* sink = DoMoveDownDoor.Get()) sink->DOPlay();
  CharacterManager* cm = crowd->characterManager.Get();
  if (type == TypeDoor::MONSTER) {
    if (cm) cm->ChangeCountDoor(a, b);
  } else if (type != TypeDoor::FIRE_RATE) {
    // A FIRE_RATE gate gets past both branches: it is used up like the others but leaves count and
    // power alone.
    DoorShared::ApplyTimeGate(type, b, a, cm, SoundManager::Instance(engine()));
  }
  crowd->isTouchHeart = true;
  if (auto* pair = goDestroy.Get()) pair->SetActive(false);
}
