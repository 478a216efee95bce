/*
 * A fixed table of looks, indexed by skill id.
 */
#include "game/art/CelebrationStyle.h"

namespace {
using engine::Color;
const CelebrationStyle kStyles[CelebrationStyle::kCount] = {
    {"CONFETTI", {Color::Bytes(255, 90, 120), Color::Bytes(80, 200, 255), Color::Bytes(255, 220, 60)}, false, 40, 0.7f, 1.8f, 0.022f, 0.05f},
    {"GOLD STARS", {Color::Bytes(255, 210, 60), Color::Bytes(255, 170, 30), Color::Bytes(255, 245, 170)}, true, 34, 0.75f, 2.0f, 0.03f, 0.04f},
    {"FIREWORKS", {Color::Bytes(190, 90, 255), Color::Bytes(60, 255, 170), Color::Bytes(255, 120, 40)}, true, 50, 1.0f, 1.4f, 0.024f, 0.07f},
};
}  // namespace

// An id outside 0..2 falls back to entry 0, so both -1 and 3 give CONFETTI instead of reading past
// the table.
const CelebrationStyle& CelebrationStyle::ForSkill(int id) { return kStyles[id >= 0 && id < kCount ? id : 0]; }
