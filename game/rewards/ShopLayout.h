#pragma once
// The character shop: four tabs of item cells (each cell shows the buttons its state
// allows), the preview picture and the gachapon.
#include "game/data/DataShopSkin.h"
#include "game/rewards/GachaData.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class DataTexture;
class UiController;

class ShopLayout {
 public:
  static void Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, DataShopSkin catalogue, GachaData gachapon,
                    const DataTexture* icons);
};
