#pragma once
// The stable hash of animator parameter and state names (32-bit FNV-1a). The same text gives
// the same value on every run and platform, so hashes may be cached or computed at compile time.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorStringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
