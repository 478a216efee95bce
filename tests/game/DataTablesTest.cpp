// Every table of assets/data/ keeps the one policy of DataTables for a file that does not
// read: one message naming the file and what the table falls back to, and the fallback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdSettings.h"
#include "game/data/DataTables.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/GachaData.h"
#include "game/rewards/LuckyWheelTable.h"
#include "game/rewards/MissionTable.h"
#include "game/rewards/RewardTrackTable.h"
#include "game/rewards/ShopCatalogueTable.h"
#include "game/services/DataNotification.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and clears it both before and after, so no test reads a file
// that another one left. Write and the loaders take full paths under dir_, and the working
// directory plays no part.
class DataTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time apart, and the test name keeps the tests of
    // one process apart.
    dir_ = fs::temp_directory_path() /
           ("hd_tables_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed under the same process id may have left files here; remove_all is content
    // when there is nothing to remove.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    // The stream is a temporary, so it is flushed and closed when this statement ends, before a
    // loader opens the returned path.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  fs::path dir_;
};

// A file the way it goes wrong; the path it lies at (or none, for a file that is not there).
struct BadFile {
  const char* what;
  std::function<std::string()> text;  // empty: no file at all
  bool folder = false;                // a folder in the file's place
};

// The last two texts are sized from the limits of DataTables, so they follow when a limit changes.
// The brackets nest two levels past kMaxDepth; the padding alone is kMaxBytes long and the 11
// characters around it take the file over.
const std::vector<BadFile>& BadFiles() {
  static const std::vector<BadFile> cases = {
      {"missing", nullptr},
      {"a folder", nullptr, true},
      {"not JSON", [] { return std::string("{\"coins\": [1, 2,"); }},
      {"not an object", [] { return std::string("[1, 2, 3]"); }},
      {"too deep", [] { return std::string(DataTables::kMaxDepth + 2, '[') + std::string(DataTables::kMaxDepth + 2, ']'); }},
      {"too big", [] { return "{\"pad\": \"" + std::string(DataTables::kMaxBytes, 'x') + "\"}"; }},
  };
  return cases;
}

// One table through its Load, with whether what it gave is its fallback.
struct Table {
  const char* file;
  const char* fallback;  // the end of the one message
  // Appends what Load reports to the given errors and returns true when the result matches the
  // fallback.
  std::function<bool(const fs::path&, std::vector<std::string>&)> loadsFallback;
};

// How a fallback is recognised differs by table: the days are compared whole, the missions by
// their first title, the track by its row count, and the others by being empty.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"daily.json", "the built-in days are used",
       [](const fs::path& p, auto& e) { return DailyRewardTable::Load(p, e) == DailyRewardTable::kBuiltIn; }},
      {"gachapon.json", "the gachapon does not roll",
       [](const fs::path& p, auto& e) { return GachaData::Load(p, 1, e).listGachaponRewards.empty(); }},
      {"shop.json", "the shop is empty",
       [](const fs::path& p, auto& e) {
         DataShopSkin s = ShopCatalogueTable::Load(p, e);
         return s.listDataShopHats.empty() && s.listDataShopSkins.empty() && s.listDataShopPets.empty() && s.listDataShopSkills.empty();
       }},
      {"wheel.json", "the wheel does not spin",
       [](const fs::path& p, auto& e) {
         LuckyWheelTable::Table t = LuckyWheelTable::LoadTable(p, e);
         return t.segments.empty() && t.milestones.empty();
       }},
      {"missions.json", "the built-in missions are used",
       [](const fs::path& p, auto& e) { return MissionTable::Load(p, e)[0].title == MissionTable::BuiltIn()[0].title; }},
      {"reward_track.json", "the built-in track is used",
       [](const fs::path& p, auto& e) { return RewardTrackTable::Load(p, e).size() == RewardTrackTable::BuiltIn().size(); }},
      {"ads.json", "the ads have no account and never fill",
       [](const fs::path& p, auto& e) {
         // LoadAccount fills the units passed in instead of returning them, so each check begins
         // with a fresh AdUnits.
         AdUnits units;
         AdSettings::LoadAccount(p, units, e);
         return units.sdkKey.empty() && units.rewarded.empty();
       }},
      {"notifications.json", "no notification is sent", [](const fs::path& p, auto& e) { return DataNotification::Load(p, e).DictDataNoti.empty(); }},
  };
  return tables;
}

// Runs the 8 tables against the 6 bad files, 48 loads in all, with the trace naming the pair that
// failed.
TEST_F(DataTablesTest, AFileThatDoesNotReadIsOneMessageAndTheTablesFallback) {
  for (const Table& table : Tables())
    for (const BadFile& bad : BadFiles()) {
      SCOPED_TRACE(std::string(table.file) + ", " + bad.what);
      const fs::path path = dir_ / table.file;
      // The cases of one table share a path. Without this the folder of the second case would
      // still stand where the third has to write its file.
      fs::remove_all(path);
      if (bad.folder) fs::create_directories(path);
      // A std::function made from nullptr tests false, so "missing" gets neither folder nor file,
      // and "a folder" gets no text.
      if (bad.text) Write(table.file, bad.text());
      std::vector<std::string> errors;
      EXPECT_TRUE(table.loadsFallback(path, errors));
      // Fatal, because the next lines read errors[0]; a failure here also ends the remaining
      // pairs.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(std::string("; ") + table.fallback), std::string::npos) << errors[0];
    }
}

// The bool from loadsFallback is ignored, since a shipped table may hold the same values as the
// built-in one; the absence of messages is what counts.
TEST_F(DataTablesTest, AShippedTableCopiedToAFileReadsWithoutAMessage) {
  for (const Table& table : Tables()) {
    SCOPED_TRACE(table.file);
    std::ifstream in(fs::path(HD_SOURCE_DIR) / "assets" / "data" / table.file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A shipped file that cannot be opened reads as empty text, so it is caught here and not as a
    // parse message.
    ASSERT_FALSE(text.empty());
    std::vector<std::string> errors;
    table.loadsFallback(Write(table.file, text), errors);
    // The streamed part runs only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// Rows count from 0, so the bad value is missions[2], the third. The four empty rows add no
// message, which shows that an absent field is no error.
TEST_F(DataTablesTest, ABadFieldNamesTheFileTheRowAndTheField) {
  std::vector<std::string> errors;
  const fs::path path = Write("missions.json", R"({"missions": [{}, {}, {"numMoney": "many"}, {}, {}]})");
  MissionTable::Rows rows = MissionTable::Load(path, errors);
  EXPECT_EQ(rows[2].numMoney, MissionTable::BuiltIn()[2].numMoney);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], path.string() + ": missions[2].numMoney: expected a whole number; kept the built-in value");
}

}  // namespace
}  // namespace hdtest
