#pragma once
// The wallet: coins and keys in the save store, and the change notification the top bar
// listens to. Amounts are not clamped; callers check the balance before they spend.
#include <string_view>

#include "game/data/MulticastAction.h"

class PlayerDataManager;

class Profile {
 public:
  // Makes sure skill 0 is owned and that some skill is equipped.
  explicit Profile(PlayerDataManager& data);

  int GetGold() const;
  // `_analytic` names the source of the change; it is not stored.
  void AddGold(int goldBonus, std::string_view _analytic);
  int GetKey() const;
  // Notifies the key counters (actionUITop, Key) whenever the count changes.
  void AddKey(int amount, std::string_view _analytic);
  int GetNumberPlay() const;
  void SetNumberPlay(int num);

  // Every change of the coins with its source, after it is stored.
  MulticastAction<int, std::string_view> goldChanged;

 private:
  PlayerDataManager& data_;
};
