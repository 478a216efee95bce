#pragma once
// The persisted level record: which level is current and how it is shown. Stored as JSON
// under "DataLevel" with the members in field order and no white space.
#include <optional>
#include <string>
#include <string_view>

#include "game/vocab/Enums.h"

class DataLevel {
 public:
  int level = 1;  // number within the current kind
  LevelType levelType = LevelType::Tutorial;
  int levelCountToBonus = -1;           // decreased at every normal or bonus advance; nothing reads it
  int bonusStepInterstitialIndex = -1;  // kept only
  int bonusLevelIndex = 0;              // kept only
  int displayLevel = 1;                 // the number shown to the player
  bool isKeyCollected = false;          // cleared at every advance

  int Level() const { return level; }
  void SetLevel(int v) { level = v; }
  LevelType GetLevelType() const { return levelType; }
  void SetLevelType(LevelType v) { levelType = v; }
  int LevelCountToBonus() const { return levelCountToBonus; }
  void SetLevelCountToBonus(int v) { levelCountToBonus = v; }
  int BonusStepInterstitialIndex() const { return bonusStepInterstitialIndex; }
  void SetBonusStepInterstitialIndex(int v) { bonusStepInterstitialIndex = v; }
  int BonusLevelIndex() const { return bonusLevelIndex; }
  void SetBonusLevelIndex(int v) { bonusLevelIndex = v; }
  int DisplayLevel() const { return displayLevel; }
  void SetDisplayLevel(int v) { displayLevel = v; }
  bool IsKeyCollected() const { return isKeyCollected; }
  void SetIsKeyCollected(bool v) { isKeyCollected = v; }

  // "level: 1, levelType: Tutorial, ..., isKeyCollected: False".
  std::string ToString() const;
  // {"level":1,"levelType":1,...,"isKeyCollected":false}
  std::string ToJson() const;
  // Members are read by name; missing ones keep their defaults. Nothing (and a reason in
  // `error`) when the text is not a JSON object or a member has the wrong type. An unknown
  // levelType number is kept: the level sequence refuses it where it is used.
  static std::optional<DataLevel> FromJson(std::string_view text, std::string* error = nullptr);

  friend bool operator==(const DataLevel&, const DataLevel&) = default;
};
