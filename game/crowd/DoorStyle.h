#pragma once
// What a gate shows and does, shared by single and paired gates: its colours, its two texts
// and the power change of a time gate. Pure functions of the gate's kind, sign and number.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/rules/GateRule.h"
#include "game/vocab/Enums.h"

class DoorStyle {
 public:
  struct Colors {
    engine::Color glow;
    engine::Color dust;
    engine::Color text;
    // Good gates stand open; a bad one shows bars across its panel, so that the two differ in
    // shape as well as in hue (and read in any palette, or none).
    bool good = true;
  };
  // The standard palette (green and cyan good, red bad) or one for colour-blind eyes (blue and
  // sky blue good, orange bad: apart in lightness and along the blue-yellow axis that every
  // kind of colour blindness keeps).
  enum class Palette { Standard, ColourSafe };
  enum class Sound { None, Up, Down };
  struct PowerChange {
    int amount = 0;
    Sound sound = Sound::None;
    bool applies = false;  // false for an unknown sign: nothing happens
  };

  // The string tables' key of a single fire-rate gate's word.
  static constexpr const char* kFireRateKey = "gate.fire_rate";
  // Signs, what is good and what a gate does are GateRule's; this class only shows them.
  // `paired` picks the fainter glow of a gate pair (bad gates glow alike either way).
  static Colors ColorsFor(TypeDoor type, char16_t sign, bool paired, Palette palette = Palette::Standard);
  // The fire-rate look of a single gate.
  static Colors FireRateColors();
  // The sign followed by the number in decimal, in UTF-8 ("+3600", "×2", "÷3").
  static std::string NumberText(char16_t sign, int32_t number);
  // The kind's name: "SECONDS", "MINUTES", "HOURS", "MONSTER", "FIRE_RATE" (a single fire-rate
  // gate shows kFireRateKey's text instead).
  static std::string KindText(TypeDoor type);
  // The string tables' key of the kind's word on a gate ("gate.SECONDS").
  static std::string KindKey(TypeDoor type) { return "gate." + KindText(type); }
  // The power change of a time gate on a crowd of `powerNow`; integer division truncates
  // towards zero and a '÷' by 0 takes the whole power.
  static PowerChange TimeChange(TypeDoor type, char16_t sign, int32_t number, int32_t powerNow);
};
