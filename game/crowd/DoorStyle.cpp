/*
 * Turns a gate's kind, sign and number into colours, texts and a power change, holding no state.
 * GateRule decides which signs are good and which gates change power; the code here adds only the
 * look, the sound and the UTF-8 text.
 */
#include "game/crowd/DoorStyle.h"

#include "game/rules/GateRule.h"

#include <algorithm>
#include <climits>

// The sign is tested before the kind, so a bad gate looks the same whatever it changes, and
// glowAlpha reaches good gates only.
DoorStyle::Colors DoorStyle::ColorsFor(TypeDoor type, char16_t sign, bool paired, Palette palette) {
  float glowAlpha = paired ? 0.25f : 0.4f;
  if (palette == Palette::ColourSafe) {
    // Okabe and Ito's orange against their blue and sky blue.
    // Bad is the lighter: it stays apart in greyscale as well.
    if (!GateRule::IsGood(sign)) return {{0.9f, 0.62f, 0, 0.4f}, {0.84f, 0.37f, 0, 0.4f}, {0.95f, 0.65f, 0, 1}, false};
    if (type == TypeDoor::MONSTER) return {{0.34f, 0.71f, 0.91f, glowAlpha}, {0.34f, 0.71f, 0.91f, 0.4f}, {0.1f, 0.6f, 0.9f, 1}};
    return {{0, 0.45f, 0.7f, glowAlpha}, {0, 0.45f, 0.7f, 0.4f}, {0, 0.45f, 0.75f, 1}};
  }
  if (!GateRule::IsGood(sign)) return {{1, 0, 0, 0.4f}, {0.82f, 0.2f, 0, 0.4f}, {0.9622642f, 0, 0.03763066f, 1}, false};
  if (type == TypeDoor::MONSTER) return {{0, 1, 1, glowAlpha}, {0, 1, 1, 0.4f}, {0, 0.6686821f, 1, 1}};
  return {{0, 1, 0, glowAlpha}, {0.3f, 1, 0, 0.4f}, {0.07f, 0.75f, 0, 1}};
}

DoorStyle::Colors DoorStyle::FireRateColors() {
  engine::Color glow{1, 0.92f, 0.016f, 0.4f};
  return {glow, glow, {0.8862745f, 0.7f, 0.012f, 1}};
}

namespace {
// One UTF-16 unit becomes one to three bytes: '+' stays a single byte, while '×' (U+00D7) gives
// 0xC0 | 3 = 0xC3, then 0x80 | 0x17 = 0x97.
void AppendUtf8(std::string& out, char16_t c) {
  auto u = static_cast<uint32_t>(c);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    // Lone surrogates cannot be encoded; they show as the replacement character.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}
}  // namespace

std::string DoorStyle::NumberText(char16_t sign, int32_t number) {
  std::string out;
  AppendUtf8(out, sign);
  out += std::to_string(number);
  return out;
}

std::string DoorStyle::KindText(TypeDoor type) { return EnumName(type); }

DoorStyle::PowerChange DoorStyle::TimeChange(TypeDoor type, char16_t sign, int32_t number, int32_t powerNow) {
  // The empty result has applies false and Sound::None, which callers must check before using the
  // amount.
  if (!GateRule::ChangesPower(type, sign)) return {};
  // The sound follows the sign, not the amount, so a good gate sounds Up even if the power stays
  // as it was.
  return {GateRule::PowerChange(type, sign, number, powerNow), GateRule::IsGood(sign) ? Sound::Up : Sound::Down, true};
}
