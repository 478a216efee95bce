#pragma once
// One item of the shop: its icon, and exactly the buttons its state allows: 0 spin (to the
// wheel), 1 buy with coins, 2 watch a video towards it (when not owned, by its ways to unlock),
// 3 unequip (owned and worn), 4 equip (owned, not worn). A purchase gives the item before it
// takes the coins; a video pays once per request, and counts even when the cell is gone. The
// kind (hat, skin, pet, skill) picks the follow-ups, one table per kind. A skill is the
// celebration over the crowd when a level is won (CelebrationStyle): a look, not a strength.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/DataShopSkin.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class ShopCharacter;

class ItemSkinShop : public engine::Behaviour {
 public:
  TypeEquipment kind = TypeEquipment::HAT;
  engine::Ref<engine::ui::Image> icon, imgBg;
  std::array<engine::Ref<engine::ui::Button>, 5> listBtnBehavior;
  engine::Ref<engine::ui::Button> btnView;
  engine::Ref<engine::ui::Text> txtVideo, txtCoin;
  engine::Ref<engine::ui::Text> txtName;  // a skill's celebration, which its icon alone does not say
  DataShop dataShop;
  engine::Ref<ShopCharacter> shopCharacter;

  void Start() override;
  void Init(const DataShop& data);
  void OnClickBtnView();
  void OnClickBtnBehaviour(int idBehaviour);
  // The video towards the item paid: counted, and unlocked at its number.
  static void OnRewardedVideo(TypeEquipment kind, const DataShop& data, engine::Ref<ItemSkinShop> cell);

 private:
  void AfterChange();  // the kind's follow-up after a purchase or an equip
};
