/*
 * Compares time texts, Unix time conversion, random rewards, vector maths, list shuffling and enum
 * names with literal values or with a result worked out a second way. The tests share no state:
 * each one that needs random numbers seeds its own engine::Random, so its sample is the same on
 * every run. TimeCase feeds the formatting test row by row. ReferenceShuffle runs beside
 * ListUlti::Shuffle on an equally seeded generator, so the two must agree in their results and in
 * how many numbers they draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/kit/Constants.h"
#include "game/kit/Helper.h"
#include "game/kit/ListUlti.h"
#include "game/kit/VectorUlti.h"
#include "game/vocab/Enums.h"

namespace {

// The hour goes to the second formatter alone, so 2, 5, 9 expects 05:09 from one and 02:05:09 from
// the other. Minutes are not carried into hours: 0, 120, 59 expects 120:59 and 00:120:59.
struct TimeCase {
  int h, m, s;
  bool special;
  const char* formatTime;    // FormatTime(m, s, special)
  const char* ignoreSecond;  // FormatTimeIgnoreSecond(h, m, s, special)
};

TEST(HelperFormat, TimeTexts) {
  // In the special form the two texts differ by more than the hour: 0, 12, 30 gives 12M 30S from
  // one and 00H 12M30 from the other, where the seconds stay but lose their space and their S.
  const TimeCase cases[] = {
      {0, 9, 9, false, "09:09", "00:09:09"},      {1, 10, 10, false, "10:10", "01:10:10"},   {12, 0, 0, true, "00M 00S", "12H 00M00"},
      {2, 5, 9, false, "05:09", "02:05:09"},      {0, 12, 30, true, "12M 30S", "00H 12M30"}, {0, 5, 7, false, "05:07", "00:05:07"},
      {0, 120, 59, false, "120:59", "00:120:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.m) + " " + std::to_string(c.s));
    EXPECT_EQ(Helper::FormatTime(c.m, c.s, c.special), c.formatTime);
    EXPECT_EQ(Helper::FormatTimeIgnoreSecond(c.h, c.m, c.s, c.special), c.ignoreSecond);
    // This variant has no special flag, so even the special rows are compared with the colon form.
    EXPECT_EQ(Helper::FormatTimeIgnoreSecondNew(c.m, c.s), Helper::FormatTime(c.m, c.s, false));
  }
}

TEST(HelperUnixTime, RoundTripsWholeSecondsAcrossTheRange) {
  // The values straddle zero and a day boundary (86399 and 86400). The last two are the first
  // second of year 1 and the last second of year 9999, the ends that the clamping checks below
  // rely on.
  const int64_t values[] = {0, 1, -1, 59, 86399, 86400, 1700000000, -86401, 4102444800, -62135596800, 253402300799};
  for (int64_t n : values) {
    DateTime t = Helper::ParseUnixTimestampNormal(n);
    EXPECT_EQ(t.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(Helper::ToUnixTimestampNormal(t), n) << n;
  }
  DateTime t = Helper::ParseUnixTimestampNormal(1700000000);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(t.Year(), 2023);
  EXPECT_EQ(t.Month(), 11);
  EXPECT_EQ(t.Day(), 14);
  EXPECT_EQ(t.Hour(), 22);
  EXPECT_EQ(t.Minute(), 13);
  EXPECT_EQ(t.Second(), 20);
  // Truncated toward zero on both sides of the epoch; the kind is not looked at.
  EXPECT_EQ(Helper::ToUnixTimestampNormal(DateTime::FromMicros(1999999, DateTime::Kind::Local)), 1);
  // This is -1.999999 seconds; rounding down would give -2.
  EXPECT_EQ(Helper::ToUnixTimestampNormal(DateTime::FromMicros(-1999999)), -1);
  // Beyond the calendar the value is held at its ends instead of wrapping.
  EXPECT_EQ(Helper::ParseUnixTimestampNormal(INT64_MAX).Year(), 9999);
  EXPECT_EQ(Helper::ParseUnixTimestampNormal(INT64_MIN).Year(), 1);
}

TEST(HelperRandom, GoldRewardCoversHundredTo249) {
  engine::Random random(7);
  // Both start outside the expected range on the far side, so the first draw replaces them.
  int lo = 1000, hi = 0;
  // 5000 draws over 150 possible values hit each about 33 times, enough for both ends to turn up.
  for (int i = 0; i < 5000; ++i) {
    int g = Helper::GetRandomGoldReward(random);
    lo = std::min(lo, g);
    hi = std::max(hi, g);
  }
  EXPECT_EQ(lo, 100);
  EXPECT_EQ(hi, 249);
}

TEST(VectorUltiTest, AnglesAndComponents) {
  // Angles are degrees in the XZ plane, counted from +x towards +z and expected without a negative
  // sign: this vector lies at -90, which must come out as 270.
  EXPECT_NEAR(VectorUlti::GetAngleFromVector({0, 0, -1}), 270.0f, 1e-3f);
  EXPECT_EQ(VectorUlti::GetAngleFromVector({1, 0, 0}), 0.0f);
  EXPECT_NEAR(VectorUlti::GetAngleFromVector({-3, 5, 3}), 135.0f, 1e-3f);  // y is ignored
  // A zero vector has no direction; 0 is the agreed answer.
  EXPECT_EQ(VectorUlti::GetAngleFromVector({0, 0, 0}), 0.0f);
  for (float a : {0.0f, 45.0f, 90.0f, 180.0f, 300.0f}) {
    engine::Vector3 v = VectorUlti::GetVectorFromAngle(a);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    EXPECT_EQ(v.y, 0.0f);
    // The factor 4 shows that the length of the vector does not affect its angle.
    EXPECT_NEAR(VectorUlti::GetAngleFromVector(v * 4.0f), a, 1e-3f);
  }
  // Empty braces keep that component as it was, and so does leaving out the last argument: x stays
  // 1, z stays 3.
  EXPECT_EQ(VectorUlti::Set(engine::Vector3(1, 2, 3), {}, 9.0f), engine::Vector3(1, 9, 3));
  EXPECT_EQ(VectorUlti::Set(engine::Vector3(1, 2, 3), 7.0f, {}, 8.0f), engine::Vector3(7, 2, 8));
  EXPECT_EQ(VectorUlti::Set(engine::Vector2(1, 2), {}, 5.0f), engine::Vector2(1, 5));
  EXPECT_EQ(VectorUlti::Move({1, 2, 3}, {1, -2, 0.5f}), engine::Vector3(2, 0, 3.5f));
  EXPECT_EQ(VectorUlti::ToVectorXZ({1, 2, 3}), engine::Vector2(1, 3));
}

// The reference the shuffle must match draw for draw.
std::vector<int> ReferenceShuffle(std::vector<int> v, engine::Random& r) {
  // Each position is swapped with an index drawn from the whole list, positions already handled
  // included, at one draw per element. Range must exclude its upper end, because j indexes v. The
  // list is taken by value, so the caller's copy keeps its order.
  for (int i = 0; i < static_cast<int>(v.size()); ++i) {
    int temp = v[i];
    int j = r.Range(0, static_cast<int>(v.size()));
    v[i] = v[j];
    v[j] = temp;
  }
  return v;
}

TEST(ListUltiTest, ShuffleDrawsFromTheWholeList) {
  std::vector<int> base(5);
  std::iota(base.begin(), base.end(), 0);
  // Equal seeds keep the two generators in step. They are not reseeded between rounds, so one draw
  // too many or too few in a round also upsets the rounds after it.
  engine::Random a(99), b(99);
  for (int round = 0; round < 20; ++round) {
    std::vector<int> v = base;
    ListUlti::Shuffle(v, a);
    EXPECT_EQ(v, ReferenceShuffle(base, b));
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), base.begin()));
  }
  // Fisher–Yates gives every order of 3 the same count; drawing from the whole list does
  // not (27 draw sequences over 6 orders): the identity comes out 4/27, 1 2 0 comes out 5/27.
  std::map<std::vector<int>, int> counts;
  engine::Random r(5);
  const int trials = 54000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> v{0, 1, 2};
    ListUlti::Shuffle(v, r);
    ++counts[v];
  }
  const std::vector<int> identity{0, 1, 2}, rotated{1, 2, 0};
  // 54000 divides evenly by 27, giving 8000 here and 10000 below. The margin of 300 keeps both
  // well away from the 9000 that an even shuffle would give.
  EXPECT_NEAR(counts[identity], trials * 4 / 27, 300);
  EXPECT_NEAR(counts[rotated], trials * 5 / 27, 300);

  // The sizes with nothing to swap: an empty list must be accepted, and a single element has to
  // stay where it is.
  std::vector<std::string> empty, one{"x"};
  ListUlti::Shuffle(empty, r);
  ListUlti::Shuffle(one, r);
  EXPECT_EQ(one, std::vector<std::string>{"x"});
}

TEST(EnumsTest, NamesAndValuesAsStored) {
  EXPECT_EQ(ToString(TypeEquipment::SKIN), "SKIN");
  EXPECT_EQ(EnumName(TypeEquipment::SKILL), "SKILL");
  // The numbers are written out so that inserting or reordering members, which shifts the ones
  // behind them, fails here.
  EXPECT_EQ(static_cast<int>(GameState::REVIVE), 1);
  EXPECT_EQ(static_cast<int>(GameState::END_GAME), 3);
  EXPECT_EQ(static_cast<int>(Skin::SKIN_BIG6), 14);
  EXPECT_EQ(EnumName(Skin::SKIN_DEAD_PULL), "SKIN_DEAD_PULL");
  EXPECT_EQ(static_cast<int>(TypeSkinEnemy::SKIN_ZOMBIE), 15);
  EXPECT_EQ(static_cast<int>(CharacterAction::Jump), 16);
  EXPECT_EQ(static_cast<int>(Layer::FOV), 12);
  EXPECT_EQ(EnumName(TypeHat::Amoung_Us_Baby_2), "Amoung_Us_Baby_2");
  EXPECT_EQ(static_cast<int>(TypeGift::PET), 6);
  EXPECT_EQ(static_cast<int>(TypeUnlockSkin::VIDEO), 8);
  EXPECT_EQ(std::string(Constants::MAIN_JOINSTICK), "Movement");
  EXPECT_EQ(std::string(Helper::COUNT_MONSTER), "MONSTER_COUNT");
  EXPECT_EQ(std::string(Helper::video_reward_x3_gold_end_game), "video_x3_gold_end_game");

  // Every member reads back from its name, in every enumeration that save keys use.
  for (const auto& m : EnumMemberList<Skin>()) EXPECT_EQ(TryParseEnum<Skin>(m.name), m.value);
  for (const auto& m : EnumMemberList<TypeEquipment>()) EXPECT_EQ(TryParseEnum<TypeEquipment>(EnumName(m.value)), m.value);
  // Digits are accepted as well as names and are read as the member's value.
  EXPECT_EQ(TryParseEnum<LevelType>("2"), LevelType::NormalLevel);
  // Names are matched with their case, and text left over after a number, as in 1x, is refused.
  EXPECT_FALSE(TryParseEnum<TypeEquipment>("skin"));
  EXPECT_FALSE(TryParseEnum<TypeEquipment>(""));
  EXPECT_FALSE(TryParseEnum<TypeEquipment>("1x"));

  // The unlock kinds form a bit set; a combination has no member name.
  TypeUnlockSkin both = TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO;
  EXPECT_TRUE(HasFlag(both, TypeUnlockSkin::VIDEO));
  EXPECT_FALSE(HasFlag(both, TypeUnlockSkin::SPIN));
  EXPECT_FALSE(HasFlag(both, TypeUnlockSkin::NONE));
  // COIN is 4 and VIDEO is 8, so the combination falls back to its decimal value, 12.
  EXPECT_EQ(EnumName(both), "12");
}

}  // namespace
