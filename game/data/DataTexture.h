#pragma once
// The icon asset every reward and shop screen reads: pets (HAT ids), enemy skins, held items
// (PET ids), monster models by index, the shop's item backgrounds and the two coin icons.
// A getter returns none for an id outside its list, -1 ("none equipped") included.
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/vocab/Enums.h"

class DataTexture {
 public:
  std::vector<engine::ui::SpriteRef> ListIconHats;
  std::vector<engine::ui::SpriteRef> ListIconSkins;
  std::vector<engine::ui::SpriteRef> ListIconPets;
  std::vector<engine::ui::SpriteRef> ListIconSkills;  // the win celebrations
  std::vector<engine::ui::SpriteRef> ListIconMonster;
  std::vector<engine::ui::SpriteRef> ListSprBgItemShops;  // 0 normal, 1 equipped
  engine::ui::SpriteRef IconCoin;
  engine::ui::SpriteRef IconCoinLuckyWheel;

  engine::ui::SpriteRef GetIconHat(int id) const { return At(ListIconHats, id); }
  engine::ui::SpriteRef GetIconSkin(int id) const { return At(ListIconSkins, id); }
  engine::ui::SpriteRef GetIconPet(int id) const { return At(ListIconPets, id); }
  engine::ui::SpriteRef GetIconMonster(int id) const { return At(ListIconMonster, id); }
  engine::ui::SpriteRef GetIconSkill(int id) const { return At(ListIconSkills, id); }
  // The icon of an item of a kind (pet, skin, held item, skill's celebration).
  engine::ui::SpriteRef GetIcon(TypeEquipment type, int id) const {
    return type == TypeEquipment::HAT ? GetIconHat(id) : type == TypeEquipment::SKIN ? GetIconSkin(id) : type == TypeEquipment::PET ? GetIconPet(id) : GetIconSkill(id);
  }

  // Every icon drawn in code: 6 pets, 16 enemy looks, 6 held items, the skills' celebrations,
  // 23 monsters.
  static std::shared_ptr<DataTexture> Create(int size = 96);

 private:
  static engine::ui::SpriteRef At(const std::vector<engine::ui::SpriteRef>& list, int id) {
    return id >= 0 && static_cast<size_t>(id) < list.size() ? list[static_cast<size_t>(id)] : nullptr;
  }
};
