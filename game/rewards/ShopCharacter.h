#pragma once
// The character shop: four tabs of items (hats, skins, pets, skills) from the catalogue, each a
// grid of cells; a tab shows as many rows as it has cells (the rest are logged once). The
// not-enough-coins notice appears on the pressed cell.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/DataShopSkin.h"
#include "game/screens/UICanvas.h"

namespace engine {
class GameObject;
class Transform;
namespace ui { class Button; class Image; }
}  // namespace engine
class ItemSkinShop;
class ElementTabBottom;

// A top tab: its button, its two looks, and the content tab it opens.
struct ShopTab {
  engine::Ref<engine::ui::Button> btnTab;
  engine::Ref<engine::ui::Image> imgButton;
  engine::Ref<engine::GameObject> content;
  std::vector<engine::Ref<ItemSkinShop>> cells;
};

class ShopCharacter : public UICanvas {
 public:
  std::array<ShopTab, 4> tabs;  // by TypeEquipment
  DataShopSkin dataShopSkin;
  std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
  engine::Ref<engine::GameObject> objNotEnoughtGold;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Color tabActive{1, 1, 1, 1}, tabInactive{0.55f, 0.55f, 0.6f, 1};
  int currentTab = 0;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void ActiveContentTab(int idTab);
  void ReloadLayout(int type);
  void SetupTabBottom(int current, int count);
  void ActiveNotiNotEnoughtGold(engine::Transform* cell);
  void DisableNotiNotEnoughtGold();
  void OnBackPressed() override;

 private:
  void FillTab(int type);
  bool warned_[4] = {false, false, false, false};
};
