#pragma once
// Shared text constants (save-key prefixes, placement names, resource paths) and small
// static helpers: time texts, Unix time, the new-day test, a random coin reward.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/kit/DateTime.h"

namespace engine {
class Random;
}

class Helper {
 public:
  static constexpr std::string_view Path_Lucky_Wheel = "UI/LuckyWheel";
  static constexpr std::string_view Path_Shop_Skin = "UI/ShopCharacter";
  static constexpr std::string_view DataLevel = "DataLevel";
  static constexpr std::string_view DataMaxLevelReached = "DataMaxLevelReached";
  static constexpr std::string_view DataTypeHat = "DataTypeHat";
  static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
  static constexpr std::string_view DataTypePet = "DataTypePet";
  static constexpr std::string_view DataEquipHat = "DataEquipHat";
  static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
  static constexpr std::string_view DataEquipPet = "DataEquipPet";
  static constexpr std::string_view DataNumberWatchVideo = "DataNumberWatchVideo";
  static constexpr std::string_view GOLD = "GOLD";
  static constexpr std::string_view KEY = "KEY";
  static constexpr std::string_view CurrentRewardEndGame = "CurrentRewardEndGame";
  static constexpr std::string_view ProcessReceiveEndGame = "ProcessReceiveEndGame";
  static constexpr std::string_view showRate = "showRate";
  static constexpr std::string_view COUNT_MONSTER = "MONSTER_COUNT";
  static constexpr std::string_view POWER_MONSTER = "POWER_MONSTER";
  static constexpr std::string_view FIRE_RATE_MONSTER = "MONSTER_FIRE_RATE";
  static constexpr std::string_view DAMAGE_MONSTER = "MONSTER_DAMAGE";
  static constexpr std::string_view MISSON = "MISSON";
  static constexpr std::string_view MISSON_DONE = "MISSON_DONE";
  static constexpr std::string_view video_shop_pet = "video_shop_pet";
  static constexpr std::string_view video_shop_skin = "video_shop_skin";
  static constexpr std::string_view video_shop_hat = "video_shop_hat";
  static constexpr std::string_view video_reward_end_game = "video_reward_end_game";
  static constexpr std::string_view video_reward_chest_key = "video_reward_chest_key";
  static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";
  static constexpr std::string_view video_reward_revive = "video_reward_revive";
  static constexpr std::string_view video_reward_x3_gold_end_game = "video_x3_gold_end_game";
  static constexpr std::string_view video_reward_choose_role = "video_reward_choose_role";
  static constexpr std::string_view video_reward_gift_box = "video_reward_gift_box";
  static constexpr std::string_view video_x2_daily = "video_x2_daily";
  static constexpr std::string_view video_mission = "video_mission";
  static constexpr std::string_view video_time_travel = "video_time_travel";
  static constexpr std::string_view video_gacha = "video_gacha";
  static constexpr std::string_view video_upgrade_power = "video_upgrade_power";
  static constexpr std::string_view video_upgrade_count = "video_upgrade_count";
  static constexpr std::string_view SoundSetting = "SoundSetting";
  static constexpr std::string_view MusicSetting = "MusicSetting";
  static constexpr std::string_view VibrationSetting = "VibrationSetting";
  // 1: gates in the colour-blind-safe palette; 1: no camera overshoot or screen shake. Off by default.
  static constexpr std::string_view ColourSafeSetting = "ColourSafeSetting";
  static constexpr std::string_view ReduceMotionSetting = "ReduceMotionSetting";
  // The text size in per cent: 100 (default), 125 or 150.
  static constexpr std::string_view TextSizeSetting = "TextSizeSetting";
  // The language chosen in the settings: a string tables' code, or "system" (the default).
  static constexpr std::string_view LanguageSetting = "LanguageSetting";

  // "05:07", or with isSpaceSpecial "05M 07S". A value below 10 gets a leading "0".
  static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
  // "02:05:09", or with isSpaceSpecial "02H 05M09" (the seconds are always written).
  static std::string FormatTimeIgnoreSecond(int hour, int minute, int second, bool isSpaceSpecial);
  // "05:07".
  static std::string FormatTimeIgnoreSecondNew(int minute, int second);

  // 1970-01-01 00:00:00 UTC plus `timestamp` seconds, as UTC (clamped to years 1–9999).
  static DateTime ParseUnixTimestampNormal(int64_t timestamp);
  // Whole seconds from 1970-01-01 00:00:00 to `value`, truncated toward zero; the kind is
  // ignored, so callers pass UTC.
  static int64_t ToUnixTimestampNormal(const DateTime& value);

  // Uniform in 100..249.
  static int GetRandomGoldReward(engine::Random& random);

  // True when `stringTimeCheck` (a date-time text written by DateTime::ToString) lies before
  // today's local midnight, or is empty or unreadable. isUnbiasedTime has no effect.
  static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);
  // CheckNewDay, and also true for a stored time later than now (the clock was set forward,
  // then back): otherwise the daily resets would wait for that date.
  static bool CheckNewDayOrClockBack(std::string_view stringTimeCheck);
};
