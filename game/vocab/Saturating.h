#pragma once
// Int arithmetic that stops at the ends of the range instead of wrapping: stored numbers
// (coins, levels, progress) can be near the limit after years of play or a hand-edited save.
#include <climits>
#include <cstdint>

namespace Saturating {

constexpr int Clamp(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }
constexpr int Add(int a, int b) { return Clamp(static_cast<int64_t>(a) + b); }
constexpr int Mul(int a, int b) { return Clamp(static_cast<int64_t>(a) * b); }

}  // namespace Saturating
