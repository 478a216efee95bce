#include "game/art/CelebrationStyle.h"

namespace {
using engine::Color;
const CelebrationStyle kStyles[CelebrationStyle::kCount] = {
    {"CONFETTI", {Color::Bytes(255, 90, 120), Color::Bytes(80, 200, 255), Color::Bytes(255, 220, 60)}, false, 36, 0.55f, 1.6f, 0.012f, 0.04f},
    {"GOLD STARS", {Color::Bytes(255, 210, 60), Color::Bytes(255, 170, 30), Color::Bytes(255, 245, 170)}, true, 30, 0.6f, 1.8f, 0.018f, 0.03f},
    {"FIREWORKS", {Color::Bytes(190, 90, 255), Color::Bytes(60, 255, 170), Color::Bytes(255, 120, 40)}, true, 48, 0.8f, 1.2f, 0.014f, 0.06f},
};
}  // namespace

const CelebrationStyle& CelebrationStyle::ForSkill(int id) { return kStyles[id >= 0 && id < kCount ? id : 0]; }
