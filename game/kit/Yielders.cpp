#include "game/kit/Yielders.h"

#include <cmath>

std::map<float, WaitForSeconds>& Yielders::Cache() {
  static std::map<float, WaitForSeconds> timeInterval;
  return timeInterval;
}

const WaitForSeconds& Yielders::Get(float seconds) {
  if (std::isnan(seconds)) seconds = 0.0f;  // NaN would break the key order
  // Rounded in double precision (nearbyint: ties to even), then back to float.
  const float key = static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0);
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, WaitForSeconds(key)).first;
  return it->second;
}
