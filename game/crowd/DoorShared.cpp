/*
 * Dresses gates in their colours and words, and puts time gates into effect. Colours come from
 * DoorStyle under the stored palette setting, and Apply writes them to one gate's particles, texts
 * and panel. Restyle and Relabel search the engine for single and paired gates and renew colours
 * or words after a settings change. ApplyTimeGate gets the change from DoorStyle, plays its sound
 * and passes the amount to the crowd. Nothing is cached here between calls.
 */
#include "game/crowd/DoorShared.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/lang/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

void DoorShared::Apply(const DoorStyle::Colors& c, engine::ParticleSystem* glow, engine::ParticleSystem* dust, engine::WorldText* textNum,
                       engine::WorldText* textType, engine::Renderer* panel) {
  if (glow) glow->startColor = c.glow;
  if (dust) dust->startColor = c.dust;
  if (textNum) textNum->color = c.text;
  if (textType) textType->color = c.text;
  if (panel) {
    engine::MaterialPropertyBlock block;
    // Starting from the panel's present block keeps its other properties when the block is written
    // back with the new colour.
    panel->GetPropertyBlock(block);
    // The alpha is fixed, so a pair's fainter glow (0.25) and a single's (0.4) both give a panel
    // of 0.45.
    block.SetColor("_Color", engine::Color(c.glow.r, c.glow.g, c.glow.b, 0.45f));
    panel->SetPropertyBlock(block);
    // The bars stand beside the panel in the gate's body (built with the gate, looked up once
    // per set-up).
    if (engine::Transform* body = panel->transform()->parent())
      for (engine::Transform* child : body->children())
        if (child->gameObject()->name() == kBarsName && child->gameObject()->activeSelf() == c.good) child->gameObject()->SetActive(!c.good);
  }
}

// Read afresh on every call, so a changed setting counts from the next gate dressed.
DoorStyle::Palette DoorShared::CurrentPalette() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  return data && data->GetColourSafeSetting() ? DoorStyle::Palette::ColourSafe : DoorStyle::Palette::Standard;
}

void DoorShared::Restyle(engine::Engine& e) {
  const DoorStyle::Palette palette = CurrentPalette();
  std::vector<OneDoorManager*> singles;
  e.FindObjectsOfType(singles);
  for (OneDoorManager* d : singles) {
    // Fire rate is picked out first because ColorsFor would judge such a gate by its sign; its
    // look is the same in both palettes.
    const DoorStyle::Colors c = d->type == TypeDoor::FIRE_RATE ? DoorStyle::FireRateColors() : DoorStyle::ColorsFor(d->type, d->b, false, palette);
    Apply(c, d->psGlow.Get(), d->psDust.Get(), d->textNum.Get(), d->textType.Get(), d->panel.Get());
  }
  std::vector<DoubleDoorManager*> pairs;
  e.FindObjectsOfType(pairs);
  for (DoubleDoorManager* d : pairs)
    Apply(DoorStyle::ColorsFor(d->type, d->b, true, palette), d->psGlow.Get(), d->psDust.Get(), d->textNum.Get(), d->textType.Get(), d->panel.Get());
}

// Only the kind's word is renewed: the other text is a sign and digits, the same in every
// language.
void DoorShared::Relabel(engine::Engine& e) {
  const engine::Strings& strings = e.GetSystem<engine::Strings>();
  std::vector<OneDoorManager*> singles;
  e.FindObjectsOfType(singles, true);
  for (OneDoorManager* d : singles)
    if (auto* t = d->textType.Get()) t->SetText(strings.Text(d->type == TypeDoor::FIRE_RATE ? DoorStyle::kFireRateKey : DoorStyle::KindKey(d->type)));
  std::vector<DoubleDoorManager*> pairs;
  e.FindObjectsOfType(pairs, true);
  for (DoubleDoorManager* d : pairs)
    if (auto* t = d->textType.Get()) t->SetText(strings.Text(DoorStyle::KindKey(d->type)));
}

void DoorShared::ApplyTimeGate(TypeDoor type, char16_t sign, int32_t number, CharacterManager* cm, SoundManager* sound) {
  // Without a crowd the change is worked out for a power of 0, and the sound can still play.
  DoorStyle::PowerChange change = DoorStyle::TimeChange(type, sign, number, cm ? cm->powerNow : 0);
  if (!change.applies) return;
  if (sound) {
    if (change.sound == DoorStyle::Sound::Up)
      sound->PlaySoundDoorUp();
    else
      sound->PlaySoundDoorDown();
  }
  if (cm) cm->ChangePowerDoor(change.amount);
}
