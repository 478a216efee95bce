/*
 * Init takes the current local x as the centre and settles the starting direction; Update then
 * swings the gate around that centre, with p holding the direction between frames. A Heart contact
 * leads to Use, where FIRE_RATE and MONSTER gates act on the CharacterManager directly and other
 * types go through DoorShared. Init must run before the gate slides, since both turning points are
 * measured from x.
 */
#include "game/crowd/OneDoorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/lang/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/DoorShared.h"
#include "game/crowd/DoorStyle.h"
#include "game/crowd/PlayerController.h"

void OneDoorManager::Init() {
  x = transform()->localPosition().x;
  bool fireRate = type == TypeDoor::FIRE_RATE;
  DoorStyle::Colors c = fireRate ? DoorStyle::FireRateColors() : DoorStyle::ColorsFor(type, b, false, DoorShared::CurrentPalette());
  DoorShared::Apply(c, psGlow.Get(), psDust.Get(), textNum.Get(), textType.Get(), panel.Get());
  if (auto* t = textType.Get()) t->SetText(engine().GetSystem<engine::Strings>().Text(fireRate ? DoorStyle::kFireRateKey : DoorStyle::KindKey(type)));
  if (auto* t = textNum.Get()) t->SetText(fireRate ? DoorStyle::NumberText(GateRule::kTimes, 2) : DoorStyle::NumberText(b, a));
  // The sign is just a starting direction: -0.3 becomes p = true with speed 0.3, and a second Init
  // finds a positive speed and leaves p alone.
  if (leftRightSpeed < 0.0f) {
    p = true;
    leftRightSpeed = std::fabs(leftRightSpeed);
  }
}

void OneDoorManager::Update() {
  if (leftRightSpeed == 0.0f) return;
  engine::Transform* t = transform();
  engine::Vector3 pos = t->localPosition();
  if (pos.x >= x + kSlideReach)
    p = true;
  else if (pos.x <= x - kSlideReach)
    p = false;
  float dt = engine().time().deltaTime();
  if (!isBalance) {
    pos.x += (p ? -1.0f : 1.0f) * leftRightSpeed * dt;
  } else {
    // At speed 2 and a dt of 0.02 the gate covers 4% of the remaining gap per frame. Aimed at the
    // turning point itself it would slow down and might not reach it; aiming at 0.12 carries it
    // across 0.092.
    float target = p ? x - kBalanceReach : x + kBalanceReach;
    pos.x += (target - pos.x) * std::clamp(dt * leftRightSpeed, 0.0f, 1.0f);
  }
  t->SetLocalPosition(pos);
}

void OneDoorManager::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag("Heart")) Use();
}

void OneDoorManager::Use() {
  if (isTouch) return;
  Vibration::Vibrate(50);
  // Set before any effect, because OnTriggerStay repeats while the Heart stays inside.
  isTouch = true;
  // Hidden, not taken apart in a frame of play: the level takes it with it.
  if (auto* body = go.Get()) body->SetActive(false);
  PlayerController* crowd = PlayerController::Ins();
  CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
  SoundManager* sound = SoundManager::Instance(engine());
  if (type == TypeDoor::FIRE_RATE) {
    if (cm) cm->AddX2SpeedAttack(1);
    if (sound) sound->PlaySoundDoorUp();
    return;
  }
  if (type == TypeDoor::MONSTER) {
    if (cm) cm->ChangeCountDoor(a, b);
    return;
  }
  DoorShared::ApplyTimeGate(type, b, a, cm, sound);
}
