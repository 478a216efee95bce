/*
 * Keeps the player's progress in the settings store, one key per value, with GetInt, SetInt,
 * GetString and SetString doing the reads and writes. The level record is also held decoded in
 * dataLevel: the first GetDataLevel fills it, and later saves and resets overwrite it in place so
 * that pointers already handed out stay valid. Damaged values are mended while reading, often
 * without storing the mended value at once. The daily gift uses two keys together, and
 * IsReceivedDailyReward has to be asked before SetReceiveDailyReward, which does not check for
 * itself.
 */
#include "game/data/PlayerDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"

namespace {
constexpr std::string_view kDailyReward = "DATA_DAILY_REWARD";
// The UTC days (days since 1970-01-01) whose gift was paid, newest last, comma separated: a
// clock moved forward and back must not pay one of them again when it comes round.
constexpr std::string_view kDailyRewardPaidDays = "DATA_DAILY_REWARD_PAID";
constexpr size_t kPaidDaysKept = 8;

// Date() drops the time of day, so every moment of one UTC day gives the same number: 1970-01-02
// gives 86400 / 86400 = 1.
int64_t UtcDay(const DateTime& utc) { return Helper::ToUnixTimestampNormal(utc.Date()) / 86400; }

// Pieces that are not whole numbers are skipped and the rest kept: "20000,7x,20002" gives 20000
// and 20002. An empty text gives no days, and the limit of 64 bounds the work on a damaged one.
std::vector<int64_t> ParsePaidDays(const std::string& text) {
  std::vector<int64_t> days;
  size_t at = 0;
  while (at < text.size() && days.size() < 64) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    int64_t day = 0;
    auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, day);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // position is compared too; without that "7x" would count as day 7.
    if (ec == std::errc() && p == text.data() + end) days.push_back(day);
    at = end + 1;
  }
  return days;
}
}  // namespace

void PlayerDataManager::Awake() { instance_ = engine::Ref<PlayerDataManager>(this); }

// Looked up again on each call. The flag keeps the error to one line per manager, as every read
// and write passes through here.
engine::SettingsStore* PlayerDataManager::Store() const {
  auto* s = engine().Service<engine::SettingsStore>();
  if (!s && !warnedNoStore_) {
    warnedNoStore_ = true;
    engine::Log::Error("PlayerDataManager: no settings store; progress is neither read nor kept");
  }
  return s;
}

// With no store, reads in these helpers give the caller's default and writes are dropped, so
// callers need no check of their own.
int PlayerDataManager::GetInt(std::string_view key, int defaultValue) const {
  auto* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void PlayerDataManager::SetInt(std::string_view key, int value) {
  if (auto* s = Store()) s->SetInt(key, value);
}
std::string PlayerDataManager::GetString(std::string_view key, std::string_view defaultValue) const {
  auto* s = Store();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
void PlayerDataManager::SetString(std::string_view key, std::string_view value) {
  if (auto* s = Store()) s->SetString(key, value);
}

// These texts are the names under which progress is saved. Changing a prefix, an enum name or
// their order would make existing unlocks and equipped items unreachable.
std::string PlayerDataManager::KeyUnlock(TypeEquipment type, int id) { return fmt::format("{}{}{}", Helper::DataTypeSkin, EnumName(type), id); }
std::string PlayerDataManager::KeyEquip(TypeEquipment type) { return fmt::format("{}{}", Helper::DataEquipSkin, EnumName(type)); }

namespace {
// The equip keys of the listed kinds, made once: one is read on every kill (the pet skin
// check). Null for a kind off the list.
const std::string* ListedKeyEquip(TypeEquipment type) {
  constexpr auto& kinds = EnumMembers<TypeEquipment>::list;
  // Filled on the first call and kept until the program ends, so the returned pointers stay valid.
  static const auto keys = [] {
    std::array<std::string, std::size(kinds)> k;
    for (size_t i = 0; i < k.size(); ++i) k[i] = PlayerDataManager::KeyEquip(kinds[i].value);
    return k;
  }();
  // Matched by value, since a kind's number need not be its position in the list.
  for (size_t i = 0; i < keys.size(); ++i)
    if (kinds[i].value == type) return &keys[i];
  return nullptr;
}
}  // namespace
std::string PlayerDataManager::KeyWatchVideo(TypeEquipment type, int id) {
  return fmt::format("{}{}{}", Helper::DataNumberWatchVideo, EnumName(type), id);
}

// Later calls return the same object, so changes made through the pointer are seen by all holders
// but reach the store only through SetDataLevel.
DataLevel* PlayerDataManager::GetDataLevel() {
  if (dataLevel) return dataLevel.get();
  std::string text = GetString(Helper::DataLevel);
  auto* store = Store();
  // Empty text has two meanings, and HasKey tells them apart. No key, or no store at all, is a new
  // player, who gets the default record without any notice. A key whose text comes back empty is a
  // damaged record and goes to recovery below.
  if (text.empty() && !(store && store->HasKey(Helper::DataLevel))) {
    dataLevel = std::make_unique<DataLevel>();
    return dataLevel.get();
  }
  if (text.empty()) {
    // Kept as a number or another type: as unreadable as bad JSON, and mended the same way.
    DataLevel* r = RecoverDataLevel(false);
    if (store) store->AddSaveNotice(fmt::format("The saved level was not a level record; play goes on from level {}, the highest reached", r->level));
    return r;
  }
  std::string why;
  if (auto decoded = DataLevel::FromJson(text, &why)) {
    dataLevel = std::make_unique<DataLevel>(*decoded);
    // Numbers no sequence produces: a hand edit or a damaged save.
    if (dataLevel->level < 1 || dataLevel->displayLevel < 1) {
      engine::Log::Warning(
          fmt::format("Stored \"DataLevel\" has level {} shown as {}; reading both as at least 1", dataLevel->level, dataLevel->displayLevel));
      // Only the copy in memory is mended: level -3 shown as 0 becomes 1 shown as 1, and the
      // stored text keeps the old numbers until the next save.
      dataLevel->level = std::max(dataLevel->level, 1);
      dataLevel->displayLevel = std::max(dataLevel->displayLevel, 1);
    }
    return dataLevel.get();
  }
  engine::Log::Warning(fmt::format("Stored \"DataLevel\" is unreadable ({}); rebuilding it from the highest level reached", why));
  // The stored text stays until the next save replaces it.
  DataLevel* r = RecoverDataLevel(false);
  if (store) store->AddSaveNotice(fmt::format("The saved level could not be read; play goes on from level {}, the highest reached", r->level));
  return r;
}

// Rebuilds the record from the separate highest-level key: with 12 stored there, play goes on at
// normal level 12, shown as 12. Without that key the default record is used. When `save` is false
// the stored text is left untouched.
DataLevel* PlayerDataManager::RecoverDataLevel(bool save) {
  DataLevel r;
  // The highest level reached is written only by an advance, so it exists only past the start.
  if (auto* s = Store(); s && s->HasKey(Helper::DataMaxLevelReached)) {
    // This number comes from the same save and may be damaged as well, so it is held to at least
    // 1.
    int max = std::max(GetMaxLevelReached(), 1);
    r.level = max;
    r.levelType = LevelType::NormalLevel;
    r.displayLevel = max;
  }
  if (!dataLevel)
    dataLevel = std::make_unique<DataLevel>(r);
  else
    *dataLevel = r;
  if (save) SetString(Helper::DataLevel, dataLevel->ToJson());
  return dataLevel.get();
}

// The highest level reached is not cleared, so a later recovery would still start from it and not
// from level 1.
DataLevel* PlayerDataManager::ResetDataLevel() {
  if (!dataLevel)
    dataLevel = std::make_unique<DataLevel>();
  else
    *dataLevel = DataLevel{};
  SetString(Helper::DataLevel, dataLevel->ToJson());
  return dataLevel.get();
}

// `record` may be the object GetDataLevel returned, edited in place; the address test then skips
// copying it onto itself, and only the storing remains.
void PlayerDataManager::SetDataLevel(const DataLevel& record) {
  if (!dataLevel)
    dataLevel = std::make_unique<DataLevel>(record);
  else if (dataLevel.get() != &record)
    *dataLevel = record;
  SetString(Helper::DataLevel, record.ToJson());
  // The highest level never goes down here: with 12 stored, saving a record at level 5 leaves 12.
  SetInt(Helper::DataMaxLevelReached, std::max(GetInt(Helper::DataMaxLevelReached, 1), record.level));
}

int PlayerDataManager::GetMaxLevelReached() const { return GetInt(Helper::DataMaxLevelReached, 1); }

// With nothing stored the count is 1 and the power 0.
int PlayerDataManager::GetCountNow() const { return GetInt(Helper::COUNT_MONSTER, 1); }
void PlayerDataManager::SetCountNow(int n) { SetInt(Helper::COUNT_MONSTER, n); }
int PlayerDataManager::GetPowerNow() const { return GetInt(Helper::POWER_MONSTER, 0); }
void PlayerDataManager::SetPowerNow(int n) { SetInt(Helper::POWER_MONSTER, n); }

// The mission number is part of the key, so renumbering missions would hand one mission's progress
// to another.
int PlayerDataManager::GetMission(int n) const { return GetInt(fmt::format("{}{}", Helper::MISSON, n)); }
void PlayerDataManager::SetMission(int n, int value) { SetInt(fmt::format("{}{}", Helper::MISSON, n), value); }
int PlayerDataManager::GetMissionDone(int n) const { return GetInt(fmt::format("{}{}", Helper::MISSON_DONE, n)); }
void PlayerDataManager::SetMissionDone(int n, int value) { SetInt(fmt::format("{}{}", Helper::MISSON_DONE, n), value); }

// This read can also write: when the record is absent or unreadable, the fresh one is stored at
// once. A record with only a bad DayIndex is mended in the returned copy and stored with the next
// save.
DailyRewardData PlayerDataManager::GetDailyRewardData() {
  std::string text = GetString(kDailyReward);
  if (!text.empty()) {
    std::string why;
    if (auto d = DailyRewardData::FromJson(text, &why)) {
      // A day outside the cycle would index past the seven cells: the cycle starts again.
      if (d->DayIndex < 1 || d->DayIndex > 7) d->DayIndex = 1;
      return *d;
    }
    engine::Log::Warning(fmt::format("Stored \"DATA_DAILY_REWARD\" is unreadable ({}); starting a fresh cycle", why));
  }
  DailyRewardData fresh;
  SaveDailyRewardData(fresh);
  return fresh;
}

void PlayerDataManager::SaveDailyRewardData(DailyRewardData& data) {
  // The text is derived from NextDay on each save so that the two agree. It is set in the caller's
  // object as well, which is why `data` is not const.
  data.NextDayString = Helper::ParseUnixTimestampNormal(data.NextDay).ToString();
  SetString(kDailyReward, data.ToJson());
}

// Two locks are tested: the time before NextDay, and the list of paid days. Say the gift is taken
// with the clock on day 20005 and the clock then returns to 20001. NextDay, the start of 20006, is
// cut to the start of 20002, so the gift opens again on 20002. When 20005 really comes, the list
// still refuses it.
bool PlayerDataManager::IsReceivedDailyReward() {
  // Never locked past the coming UTC midnight: a collection made with the clock set forward
  // would otherwise lock the gift until that date once the clock is back. The date found too
  // far ahead is brought back to that midnight and stored, so the lock ends there.
  const DateTime now = DateTime::UtcNow();
  const int64_t comingMidnight = Helper::ToUnixTimestampNormal(now.Date().AddDays(1));
  DailyRewardData d = GetDailyRewardData();
  if (d.NextDay > comingMidnight) {
    d.NextDay = comingMidnight;
    SaveDailyRewardData(d);
  }
  // NextDay itself is already open: at exactly midnight the comparison is false and only the paid
  // days can still lock.
  if (Helper::ToUnixTimestampNormal(now) < d.NextDay) return true;
  const std::vector<int64_t> paid = ParsePaidDays(GetString(kDailyRewardPaidDays));
  return std::find(paid.begin(), paid.end(), UtcDay(now)) != paid.end();
}

// Call once per gift, after IsReceivedDailyReward returned false, since every call moves the cycle
// on. A caller that needs the day just collected must read DayIndex before this.
void PlayerDataManager::SetReceiveDailyReward() {
  DateTime now = DateTime::UtcNow();
  DateTime nextMidnight = now.Date().AddDays(1);
  DailyRewardData d = GetDailyRewardData();
  // The cycle runs 1 to 7: 6 becomes 7, and 7 becomes 1 because 7 + 1 reaches 8.
  d.DayIndex = d.DayIndex + 1 >= 8 ? 1 : d.DayIndex + 1;
  d.NextDay = Helper::ToUnixTimestampNormal(nextMidnight);
  SaveDailyRewardData(d);
  std::vector<int64_t> paid = ParsePaidDays(GetString(kDailyRewardPaidDays));
  paid.push_back(UtcDay(now));
  // New days are added at the back, so trimming the front drops the oldest: with nine entries the
  // first goes and eight stay.
  if (paid.size() > kPaidDaysKept) paid.erase(paid.begin(), paid.end() - kPaidDaysKept);
  std::string text;
  for (int64_t day : paid) text += (text.empty() ? "" : ",") + std::to_string(day);
  SetString(kDailyRewardPaidDays, text);
}

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const { return GetInt(KeyUnlock(type, id)) != 0; }
// Unlocking also equips, replacing whatever item of that kind was worn before.
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
  SetInt(KeyUnlock(type, id), 1);
  SetIdEquipSkin(type, id);
}
// -1 means nothing is equipped. A listed kind uses its ready-made key, which avoids formatting a
// string on each read; the other path builds the same key.
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
  if (const std::string* key = ListedKeyEquip(type)) return GetInt(*key, -1);
  return GetInt(KeyEquip(type), -1);
}
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
  if (const std::string* key = ListedKeyEquip(type)) return SetInt(*key, id);
  SetInt(KeyEquip(type), id);
}
int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const { return GetInt(KeyWatchVideo(type, id)); }
void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) { SetInt(KeyWatchVideo(type, id), number); }

// The stored number is not corrected here, but sums start from 0: with -50 stored, a caller that
// reads 0, adds 30 and saves leaves 30, not -20.
int PlayerDataManager::ReadBalance(std::string_view key, const char* what) const {
  const int v = GetInt(key);
  if (v >= 0) return v;
  // No spending takes a balance below 0: a damaged or edited save. Read as none, said once.
  if (auto* s = Store()) s->AddSaveNotice(fmt::format("The saved {} were {}; they count as 0", what, v));
  return 0;
}

int PlayerDataManager::GetGold() const { return ReadBalance(Helper::GOLD, "coins"); }
// Stored as given, so callers must check that a price is covered first; a negative result would
// read back as 0 coins.
void PlayerDataManager::SetGold(int n) { SetInt(Helper::GOLD, n); }
int PlayerDataManager::GetKey() const { return ReadBalance(Helper::KEY, "keys"); }
void PlayerDataManager::SetKey(int n) { SetInt(Helper::KEY, n); }
int PlayerDataManager::GetNumberPlay() const { return GetInt("NumberPlay"); }
void PlayerDataManager::SetNumberPlay(int n) { SetInt("NumberPlay", n); }

int PlayerDataManager::GetCurrentIndexRewardEndGame() const { return GetInt(Helper::CurrentRewardEndGame); }
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) { SetInt(Helper::CurrentRewardEndGame, index); }
int PlayerDataManager::GetProcessReceiveRewardEndGame() const { return GetInt(Helper::ProcessReceiveEndGame); }
void PlayerDataManager::SetProcessReceiveRewardEndGame(int number) { SetInt(Helper::ProcessReceiveEndGame, number); }

// With no counter stored the table's full daily allowance is returned, 3 unless the table changed
// it, so the wheel's table must be in place before this is asked.
int PlayerDataManager::GetNumberWatchDailyVideo() const { return GetInt("NumberWatchDailyVideo", DataLuckyWheel.NumberSpinDaily); }
void PlayerDataManager::SetNumberWatchDailyVideo(int number) { SetInt("NumberWatchDailyVideo", number); }
// A save without this key has its free spin available.
bool PlayerDataManager::GetFreeSpin() const { return GetInt("FreeSpin", 1) > 0; }
void PlayerDataManager::SetFreeSpin(bool on) { SetInt("FreeSpin", on ? 1 : 0); }
int PlayerDataManager::GetNumberWatchVideoSpin() const { return GetInt("NumberWatchVideoSpin"); }
void PlayerDataManager::SetNumberWatchVideoSpin(int count) { SetInt("NumberWatchVideoSpin", count); }
// These login times are kept as the caller's own text, neither parsed nor checked here.
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const { return GetString("TimeSpinFreeWheel"); }
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string_view text) { SetString("TimeSpinFreeWheel", text); }
std::string PlayerDataManager::GetTimeLoginSpinVideo() const { return GetString("TimeLoginSpinVideo"); }
void PlayerDataManager::SetTimeLoginSpinVideo(std::string_view text) { SetString("TimeLoginSpinVideo", text); }
std::string PlayerDataManager::GetTimeLoginUIMission() const { return GetString("TimeLoginUIMission"); }
void PlayerDataManager::SetTimeLoginUIMission(std::string_view text) { SetString("TimeLoginUIMission", text); }
std::string PlayerDataManager::GetTimeLoginOpenGift() const { return GetString("TimeLoginOpenGift"); }
void PlayerDataManager::SetTimeLoginOpenGift(std::string_view text) { SetString("TimeLoginOpenGift", text); }

// Sound, music and vibration are on until the player turns them off. Only a stored 1 counts as on,
// so a damaged value such as 2 reads as off.
bool PlayerDataManager::GetSoundSetting() const { return GetInt(Helper::SoundSetting, 1) == 1; }
void PlayerDataManager::SetSoundSetting(bool on) { SetInt(Helper::SoundSetting, on ? 1 : 0); }
bool PlayerDataManager::GetMusicSetting() const { return GetInt(Helper::MusicSetting, 1) == 1; }
void PlayerDataManager::SetMusicSetting(bool on) { SetInt(Helper::MusicSetting, on ? 1 : 0); }
bool PlayerDataManager::GetVibrationSetting() const { return GetInt(Helper::VibrationSetting, 1) == 1; }
void PlayerDataManager::SetVibrationSetting(bool on) { SetInt(Helper::VibrationSetting, on ? 1 : 0); }
// Colour-safe and reduced motion are off until chosen.
bool PlayerDataManager::GetColourSafeSetting() const { return GetInt(Helper::ColourSafeSetting, 0) == 1; }
void PlayerDataManager::SetColourSafeSetting(bool on) { SetInt(Helper::ColourSafeSetting, on ? 1 : 0); }
bool PlayerDataManager::GetReduceMotionSetting() const { return GetInt(Helper::ReduceMotionSetting, 0) == 1; }
void PlayerDataManager::SetReduceMotionSetting(bool on) { SetInt(Helper::ReduceMotionSetting, on ? 1 : 0); }
int PlayerDataManager::GetTextSizeSetting() const {
  const int p = GetInt(Helper::TextSizeSetting, 100);
  // Only 100, 125 and 150 are allowed. The reader checks as well as the setter because the save
  // may hold anything: 110 reads as 100.
  return p == 125 || p == 150 ? p : 100;
}
std::string PlayerDataManager::GetLanguageSetting() const { return GetString(Helper::LanguageSetting, "system"); }
void PlayerDataManager::SetLanguageSetting(std::string_view choice) { SetString(Helper::LanguageSetting, choice); }
void PlayerDataManager::SetTextSizeSetting(int percent) { SetInt(Helper::TextSizeSetting, percent == 125 || percent == 150 ? percent : 100); }

// Draws without putting back: after a refill, fourteen calls give the ids 1 to 14 once each in
// random order. The next refill starts afresh, so the last id of one round can also be the first
// of the next. What remains is held in memory and not saved.
int PlayerDataManager::GetIdSkinOtherPlayer() {
  if (listIdSkin.empty())
    for (int id = 1; id <= 14; ++id) listIdSkin.push_back(id);
  // The upper bound must be exclusive, as size() is one past the last index.
  int i = engine().random().Range(0, static_cast<int>(listIdSkin.size()));
  int v = listIdSkin[static_cast<size_t>(i)];
  listIdSkin.erase(listIdSkin.begin() + i);
  return v;
}
