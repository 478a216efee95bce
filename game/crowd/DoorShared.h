#pragma once
// What single and paired gates do alike: dress their parts in a colour set, and apply a time
// gate to the crowd (power change through CharacterManager, door sound).
#include <cstdint>

#include "game/crowd/DoorStyle.h"

namespace engine {
class ParticleSystem;
class Renderer;
class WorldText;
}  // namespace engine
class CharacterManager;
class SoundManager;

class DoorShared {
 public:
  // Null parts are skipped. The panel gets the glow's hue, a little more opaque.
  static void Apply(const DoorStyle::Colors& c, engine::ParticleSystem* glow, engine::ParticleSystem* dust,
                    engine::WorldText* textNum, engine::WorldText* textType, engine::Renderer* panel);
  // '+', '-', '×', '÷' time gates: the sound and ChangePowerDoor; other signs do nothing.
  static void ApplyTimeGate(TypeDoor type, char16_t sign, int32_t number, CharacterManager* cm, SoundManager* sound);
};
