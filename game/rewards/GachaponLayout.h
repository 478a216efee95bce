#pragma once
// The gachapon, a panel of the shop: its entry button, the capsule machine and the prize.
#include "game/rewards/GachaData.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class DataTexture;

class GachaponLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* root, engine::Transform* shopBody, GachaData prizes, const DataTexture* icons);
};
