#pragma once
// The save store: every key of the player's progress, on the engine's settings store
// (engine.Service<engine::SettingsStore>()). Absent keys read as their defaults; every write
// goes to the store at once. Also holds the level record in memory after the first read,
// the in-memory skin bag, and three configuration tables.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/DailyRewardData.h"
#include "game/data/DataLevel.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataRewardEndGame.h"
#include "game/data/DataTexture.h"
#include "game/data/MulticastAction.h"
#include "game/vocab/Enums.h"

namespace engine {
class SettingsStore;
}

class PlayerDataManager : public engine::Behaviour {
 public:
  // The manager published when it was created, or null.
  static PlayerDataManager* Instance() { return instance_.Get(); }

  // Raised by the wallet when coins or keys change.
  MulticastAction<TypeItem> actionUITop;
  ::DataRewardEndGame DataRewardEndGame;
  ::DataLuckyWheel DataLuckyWheel;
  std::shared_ptr<const ::DataTexture> DataTexture;  // the icons; null until the scene fills it

  void Awake() override;

  // Level record. GetDataLevel keeps the decoded (or fresh) record in memory; a stored text
  // that cannot be decoded is rebuilt from the highest level reached, with a warning.
  DataLevel* GetDataLevel();
  // Replaces the in-memory record (the same object) with a fresh one and saves it.
  DataLevel* ResetDataLevel();
  // A record rebuilt from the highest level reached (a fresh one when there is none), for a
  // stored record that cannot be used; saved when `save`.
  DataLevel* RecoverDataLevel(bool save = true);
  void SetDataLevel(const DataLevel& dataLevel);
  int GetMaxLevelReached() const;

  int GetCountNow() const;
  void SetCountNow(int n);
  int GetPowerNow() const;
  void SetPowerNow(int n);

  int GetMission(int n) const;
  void SetMission(int n, int value);
  int GetMissionDone(int n) const;
  void SetMissionDone(int n, int value);

  DailyRewardData GetDailyRewardData();
  void SaveDailyRewardData(DailyRewardData& data);
  bool IsReceivedDailyReward();
  void SetReceiveDailyReward();

  bool GetUnlockSkin(TypeEquipment type, int id) const;
  // Owning an item always equips it.
  void SetUnlockSkin(TypeEquipment type, int id);
  int GetIdEquipSkin(TypeEquipment type) const;
  void SetIdEquipSkin(TypeEquipment type, int id);
  int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
  void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

  int GetGold() const;
  void SetGold(int n);
  int GetKey() const;
  void SetKey(int n);
  int GetNumberPlay() const;
  void SetNumberPlay(int n);

  int GetCurrentIndexRewardEndGame() const;
  void SetCurrentIndexRewardEndGame(int index);
  int GetProcessReceiveRewardEndGame() const;
  void SetProcessReceiveRewardEndGame(int number);

  int GetNumberWatchDailyVideo() const;
  void SetNumberWatchDailyVideo(int number);
  bool GetFreeSpin() const;
  void SetFreeSpin(bool on);
  int GetNumberWatchVideoSpin() const;
  void SetNumberWatchVideoSpin(int count);
  std::string GetTimeLoginSpinFreeWheel() const;
  void SetTimeLoginSpinFreeWheel(std::string_view text);
  std::string GetTimeLoginSpinVideo() const;
  void SetTimeLoginSpinVideo(std::string_view text);
  std::string GetTimeLoginUIMission() const;
  void SetTimeLoginUIMission(std::string_view text);
  std::string GetTimeLoginOpenGift() const;
  void SetTimeLoginOpenGift(std::string_view text);

  bool GetSoundSetting() const;
  void SetSoundSetting(bool on);
  bool GetMusicSetting() const;
  void SetMusicSetting(bool on);
  bool GetVibrationSetting() const;
  void SetVibrationSetting(bool on);
  bool GetColourSafeSetting() const;
  void SetColourSafeSetting(bool on);
  // For everything that moves the view for effect (screen shake, camera overshoot): when on,
  // it holds still.
  bool GetReduceMotionSetting() const;
  void SetReduceMotionSetting(bool on);
  // 100, 125 or 150 (anything else stored reads as 100).
  int GetTextSizeSetting() const;
  void SetTextSizeSetting(int percent);
  // "system" (the default) or a language code.
  std::string GetLanguageSetting() const;
  void SetLanguageSetting(std::string_view choice);

  // Removes and returns a random skin id of 1..14, refilling the bag when it is empty.
  int GetIdSkinOtherPlayer();
  void ClearListIdSkin() { listIdSkin.clear(); }
  const std::vector<int>& ListIdSkin() const { return listIdSkin; }

  // A coin or key balance: a negative one reads as 0, with a save notice.
  int ReadBalance(std::string_view key, const char* what) const;
  // Direct key access for the few keys that other classes own ("isFirstOpen", ...).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);

  static std::string KeyUnlock(TypeEquipment type, int id);
  static std::string KeyEquip(TypeEquipment type);
  static std::string KeyWatchVideo(TypeEquipment type, int id);

 private:
  engine::SettingsStore* Store() const;

  static inline engine::Ref<PlayerDataManager> instance_;
  std::unique_ptr<DataLevel> dataLevel;
  std::vector<int> listIdSkin;
  std::vector<std::string> listNamePlayer;
  std::vector<int> listIdRoles;
  mutable bool warnedNoStore_ = false;
};
