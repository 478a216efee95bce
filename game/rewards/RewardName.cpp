#include "game/rewards/RewardName.h"

#include <fmt/format.h>

std::string RewardName::Of(TypeEquipment type, int id) {
  // The words of the shop's tabs: the HAT kind is the crowd's pet, PET the monsters' held item.
  const char* kind = type == TypeEquipment::HAT    ? "PET"
                     : type == TypeEquipment::SKIN ? "SKIN"
                     : type == TypeEquipment::PET  ? "ITEM"
                                                   : "SKILL";
  return fmt::format("{} #{}", kind, id + 1);
}
