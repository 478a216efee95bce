#pragma once
// The win celebration a skill gives (SKILL id): the pieces that burst over the crowd when the
// level is won. A look only: nothing of play reads it.
#include <array>
#include <string_view>

#include "engine/core/Math.h"

struct CelebrationStyle {
  std::string_view name;
  std::array<engine::Color, 3> colours;
  bool stars = false;         // star pieces instead of paper squares
  int pieces = 40;            // per colour
  float speed = 0.7f;         // level units per second at launch (a monster is about 0.045 tall)
  float lifetime = 1.8f;      // seconds
  float size = 0.022f;        // level units
  float gravity = 0.05f;      // multiples of 9.81

  static const CelebrationStyle& ForSkill(int id);
  static constexpr int kCount = 3;
};
