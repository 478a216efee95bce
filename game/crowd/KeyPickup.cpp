/*
 * Turns a trigger touch by a monster into one key; isTaken is set before anything is paid, so a
 * second monster touching in the same physics step adds nothing.
 */
#include "game/crowd/KeyPickup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/DataLevel.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"

void KeyPickup::OnTriggerEnter(engine::Collider& other) {
  if (isTaken || !other.CompareTag("Monster")) return;
  isTaken = true;
  if (GameContext* gm = GameContext::Current()) {
    if (Profile* profile = gm->GetProfile()) profile->AddKey(1, kSource);
    if (DataLevel* level = gm->GetDataLevel()) level->SetIsKeyCollected(true);
  }
  gameObject()->SetActive(false);
}
