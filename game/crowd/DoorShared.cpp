/*
 * Carries out what DoorStyle decides: Apply puts a colour set on a gate's parts, and ApplyTimeGate
 * turns a computed power change into a sound and a call on the crowd.
 */
#include "game/crowd/DoorShared.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"

void DoorShared::Apply(const DoorStyle::Colors& c, engine::ParticleSystem* glow, engine::ParticleSystem* dust,
                       engine::WorldText* textNum, engine::WorldText* textType, engine::Renderer* panel) {
  if (glow) glow->startColor = c.glow;
  if (dust) dust->startColor = c.dust;
  if (textNum) textNum->color = c.text;
  if (textType) textType->color = c.text;
  if (panel) {
    engine::MaterialPropertyBlock block;
    // Reading the block first preserves the panel's other property overrides when it is written
    // back.
    panel->GetPropertyBlock(block);
    block.SetColor("_Color", engine::Color(c.glow.r, c.glow.g, c.glow.b, 0.45f));
    panel->SetPropertyBlock(block);
  }
}

void DoorShared::ApplyTimeGate(TypeDoor type, char16_t sign, int32_t number, CharacterManager* cm, SoundManager* sound) {
  // A missing manager counts as power 0; the sound can still play, but no power changes.
  DoorStyle::PowerChange change = DoorStyle::TimeChange(type, sign, number, cm ? cm->powerNow : 0);
  if (!change.applies) return;
  if (sound) {
    // A change that applies carries Up or Down, so the else branch means Down.
    if (change.sound == DoorStyle::Sound::Up) sound->PlaySoundDoorUp();
    else sound->PlaySoundDoorDown();
  }
  if (cm) cm->ChangePowerDoor(change.amount);
}
