/*
 * Stateless steps that the lock, podium and barrel traps share in their trigger handlers. The lock
 * and podium call Impact on each bullet, Label while hits remain and Disarm on the break; the
 * barrel uses Feel alone.
 */
#include "game/crowd/TrapHit.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/WorldText.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/crowd/EnemyEffects.h"
#include "game/crowd/FxBulletManager.h"
#include "game/crowd/PlayerController.h"

void TrapHit::Impact(engine::Engine& e, engine::Collider& bullet) {
  auto* data = bullet.GetComponent<FxBulletManager>();
  if (!data) return;
  // The effect is placed where the bullet is now, so callers run this before they despawn the
  // bullet.
  data->PlayEnd(EnemyEffects::MapTransform(), bullet.transform()->position());
  if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundFxHit(data->numFx);
}

void TrapHit::Label(engine::WorldText* label, int hits) {
  if (!label) return;
  label->SetText(std::to_string(hits));
  engine::DOPunchScale(label->transform(), engine::Vector3(0.35f), 0.25f, 6, 0.5f);
}

void TrapHit::Disarm(const std::vector<engine::Ref<engine::GameObject>>& deadly) {
  for (const auto& r : deadly)
    if (engine::GameObject* go = r.Get()) {
      // Clearing the tag as well means that switching the part on again would not bring its old
      // tag back.
      go->SetTag("Untagged");
      go->SetActive(false);
    }
}

// Ours, kept on purpose: a breaking lock or podium gets the barrel's stronger hit, so a break reads as one.
void TrapHit::Feel(engine::Engine& e, bool broke) {
  Vibration::Vibrate(broke ? 80 : 30);
  if (!broke) return;
  if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundTxt();
  if (PlayerController* pc = PlayerController::Ins()) pc->ShakeCamera();
}
