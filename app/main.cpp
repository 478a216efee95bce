#include <cstdio>

#include "engine/core/Engine.h"

int main() {
  engine::Engine e;
  for (int i = 0; i < 60; ++i) e.Tick(1.0f / 60.0f);
  std::printf("frames=%lld\n", static_cast<long long>(e.time().frameCount()));
  return 0;
}
