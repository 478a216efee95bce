/*
 * Produces repeatable random numbers from two 64-bit words of state. InitState fills them from the
 * seed, NextU32 advances them, and the ranges and points are scaled from its 32-bit outputs.
 */
#include "engine/core/Random.h"

namespace engine {

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::InitState(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
  // From an all-zero state the shifts and xors would yield zero forever.
  if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return static_cast<uint32_t>((s_[1] + b) >> 32);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales the draw instead of taking a remainder: with min 0, max 3 and a draw of 0x80000000, (3
  // * 2^31) >> 32 gives 1.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace engine
