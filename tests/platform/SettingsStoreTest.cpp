// Behaviour every settings store shares: typed values, defaults, deletes, texts kept as is.
#include <cfloat>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/EngineFixture.h"

namespace {

using engine::SettingsStore;

// The test parameter: each test below runs once for each kind of store.
enum class Kind { Memory, Sqlite };

class SettingsStoreTest : public hdtest::EngineFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (GetParam() == Kind::Memory) store = std::make_unique<engine::MemorySettingsStore>();
    else store = std::make_unique<engine::SqliteSettingsStore>(DataDir() / "settings.db");
  }
  void TearDown() override {
    // The store is closed before the log is counted, so trouble logged while closing counts too.
    // Every test here must therefore end without a warning or an error, including those that read
    // a key as the wrong type.
    store.reset();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    EngineFixture::TearDown();
  }
  std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsStoreTest, ValuesAreTypedAndMissingKeysReadAsTheDefault) {
  EXPECT_EQ(store->GetInt("GOLD"), 0);
  EXPECT_EQ(store->GetInt("DataEquipSkinHAT", -1), -1);
  EXPECT_EQ(store->GetFloat("f", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("DataLevel", "none"), "none");
  EXPECT_FALSE(store->HasKey("GOLD"));

  store->SetInt("GOLD", 120);
  store->SetFloat("vol", 0.25f);
  store->SetString("name", "Tolvar");
  EXPECT_EQ(store->GetInt("GOLD"), 120);
  EXPECT_EQ(store->GetFloat("vol"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "Tolvar");

  // Read as another type: the caller's default, the value stays.
  EXPECT_EQ(store->GetFloat("GOLD", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("GOLD", "x"), "x");
  // Numbers are not converted either: 0.25 read as an int gives the default 7, not 0.
  EXPECT_EQ(store->GetInt("vol", 7), 7);
  EXPECT_EQ(store->GetInt("name", 7), 7);
  EXPECT_TRUE(store->HasKey("vol"));

  // Writing another type replaces the value and its type.
  store->SetString("GOLD", "lots");
  EXPECT_EQ(store->GetInt("GOLD", -5), -5);
  EXPECT_EQ(store->GetString("GOLD"), "lots");

  store->DeleteKey("GOLD");
  // Deleting a missing key does nothing, and TearDown also requires that it logs nothing.
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("GOLD"));
  EXPECT_EQ(store->GetString("GOLD", "gone"), "gone");
  EXPECT_TRUE(store->HasKey("vol"));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("vol"));
  EXPECT_FALSE(store->HasKey("name"));
  store->SetInt("after", 1);
  store->Save();
  EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_P(SettingsStoreTest, NumbersRoundTripExactly) {
  const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
  const float floats[] = {-FLT_MAX, -0.0f, FLT_MIN, 0.1f, 1.0f / 3.0f, FLT_MAX, INFINITY};
  for (int v : ints) {
    store->SetInt("i", v);
    EXPECT_EQ(store->GetInt("i"), v);
  }
  for (float v : floats) {
    store->SetFloat("f", v);
    // 99 is not among the values, so a lost entry cannot pass for a stored one.
    float got = store->GetFloat("f", 99.0f);
    EXPECT_EQ(got, v);
    // -0.0f compares equal to 0.0f, so only the sign bit shows whether the sign was kept.
    EXPECT_EQ(std::signbit(got), std::signbit(v));
  }
}

TEST_P(SettingsStoreTest, AnyTextIsStoredAsItIs) {
  // Lengths are given where a text holds a NUL, since the literal alone would be cut there. The
  // count of 15 takes in the closing NUL of its literal, and the last text is 1 MiB long.
  const std::string texts[] = {
      "",
      "'; DROP TABLE settings; --",
      "\"quoted\" ?1 :name @x $y %s {0:000}",
      std::string("nul\0inside", 10),
      "Grüße, 世界, 🧟",
      std::string("\xff\xfe not utf-8 \x80", 15),
      "{\"level\":1,\"levelType\":1,\"isKeyCollected\":false}",
      std::string(1 << 20, 'z'),
  };
  int i = 0;
  for (const std::string& t : texts) {
    SCOPED_TRACE(i);
    // The increment here means the number stored below starts at 1: the first text is kept under
    // "k0" and, used as a key, holds 1. No text key then holds 0, which is what GetInt gives for a
    // missing key.
    std::string key = fmt::format("k{}", i++);
    store->SetString(key, t);
    EXPECT_EQ(store->GetString(key, "default"), t);
    // The same bytes work as a key.
    store->SetInt(t, i);
    EXPECT_TRUE(store->HasKey(t));
    EXPECT_EQ(store->GetInt(t), i);
  }
  // Keys differing only after a NUL are distinct.
  EXPECT_NE(store->GetInt(std::string("nul\0inside", 10)), store->GetInt(std::string("nul")));
  // "nul" was never written, so a store that cut keys at the NUL would find the 4 kept under the
  // longer key.
  EXPECT_FALSE(store->HasKey("nul"));
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreTest, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

}  // namespace
