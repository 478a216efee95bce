#pragma once
// The character shop: four tabs of items (hats, skins, pets, skills) from the catalogue. A tab
// is a paged scroll view of cell grids, kCellsPerPage cells to a page; the dots under it show
// the tab's pages and the current one. A tab shows as many rows as it has cells (the rest are
// logged once). The not-enough-coins notice appears on the pressed cell.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/DataShopSkin.h"
#include "game/screens/UICanvas.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class PagedScrollView;
class RawImage;
}  // namespace ui
class Camera;
}  // namespace engine
class SkinManager;
class PetController;
class ItemSkinShop;
class ElementTabBottom;

// A top tab: its button, its two looks, and the content tab it opens. Cell i sits on page
// i / kCellsPerPage; a page without a shown cell is hidden, so the view never scrolls to it.
struct ShopTab {
  engine::Ref<engine::ui::Button> btnTab;
  engine::Ref<engine::ui::Image> imgButton;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::PagedScrollView> scrollViewController;
  std::vector<engine::Ref<engine::GameObject>> listPageItems;
  std::vector<engine::Ref<ItemSkinShop>> cells;
  int currentIndex = 0;
  int maxIndex = 1;  // pages shown
};

class ShopCharacter : public UICanvas {
 public:
  static constexpr int kCellsPerPage = 8;

  std::array<ShopTab, 4> tabs;  // by TypeEquipment
  DataShopSkin dataShopSkin;
  const DataShopSkin* Catalogue() const override { return &dataShopSkin; }
  std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
  engine::Ref<engine::GameObject> objNotEnoughtGold;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Color tabActive{1, 1, 1, 1}, tabInactive{0.55f, 0.55f, 0.6f, 1};
  int currentTab = 0;
  // The preview: an enemy in the skin looked at, a monster holding the accessory, the pet,
  // on a stage far from the road that a camera draws into the shop's picture while it is open.
  engine::Ref<engine::GameObject> previewStage;
  engine::Ref<SkinManager> skinEnemy, skinMonster;
  engine::Ref<engine::Transform> transPets;
  engine::Ref<PetController> currentPet;
  int petActions = 0;  // actions the preview pet was made to do

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void ActiveContentTab(int idTab);
  void ReloadLayout(int type);
  void SetupTabBottom(int current, int count);
  // The scroll view's page changed on tab `type`: the dots follow while that tab is shown.
  void ChangeTab(int type, int index);
  // Scrolls the cell's tab to the page that holds it (at once), so a tap can reach it.
  void ShowCell(const ItemSkinShop* cell);
  void ActiveNotiNotEnoughtGold(engine::Transform* cell);
  void DisableNotiNotEnoughtGold();
  void OnBackPressed() override;
  void OnDestroy() override;
  void ShowPreviewEnemy(int idSkin);
  void ShowPreviewItem(int idItem);
  void InitPetNew(int idPet);
  void ChangePet(int id);
  void MakePetDoActionRepeating();
  void MakePetDoAction();

 private:
  void FillTab(int type);
  bool warned_[4] = {false, false, false, false};
};
