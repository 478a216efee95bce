/*
 * The first "Monster" contact latches isTouch, plays the button sound if there is a sound manager,
 * and starts each animation still present.
 */
#include "game/crowd/TrapPush.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/audio/SoundManager.h"

void TrapPush::OnTriggerEnter(engine::Collider& other) {
  if (isTouch || !other.CompareTag("Monster")) return;
  isTouch = true;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  for (auto& r : tweenAnimations)
    if (auto* t = r.Get()) t->DOPlay();
}
