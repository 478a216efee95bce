#pragma once
// The gachapon's prizes and deck, from assets/data/gachapon.json:
//   {"prizes": [{"type": "HAT"|"SKIN"|"PET"|"SKILL", "id": >= 0}, ...], "deck": [prize index, ...]}
// The deck must hold every prize and at least `minDeck` entries (the capsules shown and the
// prize's place among them); a table that breaks that is refused whole with a message, and the
// gachapon then does not roll (and takes nothing).
// Read through DataTables (see there for what a file that does not read does).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/vocab/Enums.h"

struct GachaponReward {
  TypeEquipment typeEquipment = TypeEquipment::HAT;
  int id = 0;
};

struct GachaData {
  std::vector<GachaponReward> listGachaponRewards;  // by reward id
  std::vector<int> listIndex;                       // the deck the capsules show

  static GachaData Parse(std::string_view text, std::string_view file, size_t minDeck, std::vector<std::string>& errors);
  static GachaData Load(const std::filesystem::path& path, size_t minDeck, std::vector<std::string>& errors);
};
