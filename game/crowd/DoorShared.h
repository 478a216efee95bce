#pragma once
// What single and paired gates do alike: dress their parts in a colour set, and apply a time
// gate to the crowd (power change through CharacterManager, door sound).
#include <cstdint>

#include "game/crowd/DoorStyle.h"

namespace engine {
class Engine;
class ParticleSystem;
class Renderer;
class WorldText;
}  // namespace engine
class CharacterManager;
class SoundManager;

class DoorShared {
 public:
  // The name of the bars across a bad gate's panel, a sibling of the panel.
  static constexpr const char* kBarsName = "Bars";
  // Null parts are skipped. The panel gets the glow's hue, a little more opaque; the bars
  // beside it show on a bad gate only.
  static void Apply(const DoorStyle::Colors& c, engine::ParticleSystem* glow, engine::ParticleSystem* dust, engine::WorldText* textNum,
                    engine::WorldText* textType, engine::Renderer* panel);
  // The palette the player chose in the settings (the standard one when nothing is stored).
  static DoorStyle::Palette CurrentPalette();
  // Every gate standing now takes the current palette (the setting changed), nothing else moves.
  static void Restyle(engine::Engine& e);
  // The words of the gates standing now in the language in use (after a change of language).
  static void Relabel(engine::Engine& e);
  // '+', '-', '×', '÷' time gates: the sound and ChangePowerDoor; other signs do nothing.
  static void ApplyTimeGate(TypeDoor type, char16_t sign, int32_t number, CharacterManager* cm, SoundManager* sound);
};
