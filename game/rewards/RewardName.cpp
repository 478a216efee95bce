#include "game/rewards/RewardName.h"

std::string RewardName::Key(TypeEquipment type, bool owned) {
  // The words of the shop's tabs: the HAT kind is the crowd's pet, PET the monsters' held item.
  const char* kind = type == TypeEquipment::HAT    ? "reward.pet"
                     : type == TypeEquipment::SKIN ? "reward.skin"
                     : type == TypeEquipment::PET  ? "reward.item"
                                                   : "reward.skill";
  return std::string(kind) + (owned ? "_owned" : "");
}
