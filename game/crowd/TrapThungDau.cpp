/*
 * Turns the first bullet contact into an explosion: feedback first, then the intact barrel gives
 * way to a short-lived blast zone.
 */
#include "game/crowd/TrapThungDau.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/crowd/ScreenShake.h"
#include "game/crowd/TrapHit.h"

void TrapThungDau::OnTriggerEnter(engine::Collider& other) {
  if (exploded_ || !other.CompareTag("Bullet")) return;
  exploded_ = true;
  TrapHit::Feel(engine(), true);
  ScreenShake::Kick(engine(), ShakeCause::BarrelBlast);
  if (auto* go = thungNoFake.Get()) go->SetActive(false);
  if (engine::GameObject* zone = vungNo.Get()) {
    zone->SetActive(true);
    // The engine holds this delayed removal, so it does not depend on the component destroyed
    // below.
    engine().Destroy(zone, kBlastSeconds);
  }
  if (auto* ps = psNo.Get()) ps->Play();
  engine().Destroy(this);
}
