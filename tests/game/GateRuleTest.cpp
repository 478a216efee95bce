/*
 * Checks the arithmetic of gates and win payouts on plain values, without a world or a booted
 * game. Apply turns a crowd of monsters and hours into the crowd after a gate, DoesNothing tells
 * whether a gate could change some crowd, and WinPayout turns the final crowd into gold. The
 * tables pin down rounding, division by zero, unknown signs and the limits of the integer range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/GateRule.h"

namespace {

using Crowd = GateRule::Crowd;
constexpr char16_t kPlus = GateRule::kPlus, kMinus = GateRule::kMinus, kTimes = GateRule::kTimes, kDivide = GateRule::kDivide;

TEST(GateRule, GatesChangeTheCrowdAsTheGameDoes) {
  struct Case {
    TypeDoor kind;
    char16_t sign;
    int32_t number;
    // A crowd is written as {count, power}, with power in hours. Plus and minus convert the door's
    // unit to whole hours, so minus 119 minutes takes 1 hour from 3. Times and divide use the bare
    // number: 25 times 2 is 50 even on a SECONDS door.
    Crowd before, after;
  } cases[] = {
      {TypeDoor::SECONDS, kPlus, 3600, {5, 0}, {5, 1}},
      {TypeDoor::MINUTES, kPlus, 60, {5, 0}, {5, 1}},
      {TypeDoor::HOURS, kPlus, 1, {5, 0}, {5, 1}},
      {TypeDoor::SECONDS, kPlus, 1800, {5, 0}, {5, 0}},
      {TypeDoor::MINUTES, kMinus, 119, {5, 3}, {5, 2}},
      {TypeDoor::SECONDS, kTimes, 2, {5, 25}, {5, 50}},
      {TypeDoor::HOURS, kDivide, 2, {5, 25}, {5, 12}},
      {TypeDoor::HOURS, kDivide, 2, {5, -25}, {5, -12}},
      {TypeDoor::HOURS, kDivide, 0, {5, 25}, {5, 0}},
      {TypeDoor::HOURS, u'?', 7, {5, 25}, {5, 25}},
      {TypeDoor::MONSTER, kTimes, 2, {30, 0}, {49, 0}},
      {TypeDoor::MONSTER, kDivide, 2, {9, 0}, {4, 0}},
      {TypeDoor::MONSTER, kDivide, 0, {9, 0}, {0, 0}},
      {TypeDoor::MONSTER, kPlus, 60, {10, 0}, {49, 0}},
      {TypeDoor::MONSTER, kMinus, 10, {10, 0}, {0, 0}},
      {TypeDoor::MONSTER, kMinus, 3, {30, 0}, {27, 0}},
      {TypeDoor::MONSTER, u'?', 2, {6, 0}, {0, 0}},
      {TypeDoor::FIRE_RATE, kTimes, 2, {7, 9}, {7, 9}},
      // Extremes saturate instead of wrapping.
      {TypeDoor::HOURS, kPlus, 1000000, {1, INT_MAX - 5}, {1, INT_MAX}},
      {TypeDoor::HOURS, kMinus, INT_MAX, {1, -10}, {1, INT_MIN}},
      {TypeDoor::HOURS, kTimes, INT_MAX, {1, 3}, {1, INT_MAX}},
      {TypeDoor::HOURS, kTimes, INT_MAX, {1, -3}, {1, INT_MIN}},
      {TypeDoor::MONSTER, kTimes, INT_MAX, {49, 0}, {49, 0}},
      {TypeDoor::MONSTER, kMinus, INT_MIN, {3, 0}, {49, 0}},
  };
  for (const auto& c : cases) {
    // The sign is cast because an ordinary stream does not print a char16_t as a character; the
    // trace shows its code.
    SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " " << static_cast<int>(c.sign) << " " << c.number);
    // Monsters stay between 0 and 49, so 30 times 2 gives 49. Halving -25 hours gives -12, as
    // division cuts towards zero.
    Crowd got = GateRule::Apply(c.kind, c.sign, c.number, c.before);
    EXPECT_EQ(got.count, c.after.count);
    EXPECT_EQ(got.power, c.after.power);
  }
}

// A gate that changes no crowd, whatever its size and power, is told apart from one that
// changes some crowds only; the answer comes from the same arithmetic as Apply.
TEST(GateRule, AGateWorthNothingIsToldApart) {
  struct Case {
    TypeDoor kind;
    char16_t sign;
    int32_t number;
    bool nothing;
  } cases[] = {
      {TypeDoor::SECONDS, kPlus, 1200, true},   // under an hour rounds to 0
      {TypeDoor::SECONDS, kMinus, 3599, true},
      {TypeDoor::SECONDS, kPlus, 3600, false},
      {TypeDoor::MINUTES, kPlus, 55, true},
      {TypeDoor::MINUTES, kPlus, 60, false},
      {TypeDoor::HOURS, kPlus, 0, true},
      {TypeDoor::HOURS, kPlus, 1, false},
      {TypeDoor::HOURS, kTimes, 1, true},
      {TypeDoor::SECONDS, kTimes, 2, false},  // nothing on 0 hours, but it doubles a crowd that has some
      {TypeDoor::MINUTES, kDivide, 1, true},
      {TypeDoor::HOURS, kDivide, 2, false},
      {TypeDoor::MONSTER, kPlus, 0, true},
      {TypeDoor::MONSTER, kMinus, 0, true},
      {TypeDoor::MONSTER, kTimes, 1, true},
      {TypeDoor::MONSTER, kDivide, 1, true},
      {TypeDoor::MONSTER, kDivide, 2, false},  // nothing to one monster, half of many
      {TypeDoor::MONSTER, kPlus, 1, false},
      {TypeDoor::FIRE_RATE, kTimes, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " " << static_cast<int>(c.sign) << " " << c.number);
    // Unchanged by Apply is not the same as worthless: a FIRE_RATE gate leaves the crowd alone but
    // is still not reported as nothing.
    EXPECT_EQ(GateRule::DoesNothing(c.kind, c.sign, c.number), c.nothing);
  }
}

TEST(GateRule, AWinPaysAHundredEightAMonsterAndOneAnHourButNeverTakes) {
  EXPECT_EQ(GateRule::WinPayout({3, 10}), 134);
  // One monster and six million hours: 100 + 8 + 6000000.
  EXPECT_EQ(GateRule::WinPayout({1, 6000000}), 6000108);
  EXPECT_EQ(GateRule::WinPayout({49, INT_MAX}), INT_MAX);
  EXPECT_EQ(GateRule::WinPayout({1, -6000000}), 0) << "a win far below zero hours pays nothing, it takes nothing";
  // Negative hours do reduce the payout, 100 + 16 - 50 = 66; only the total is held at 0.
  EXPECT_EQ(GateRule::WinPayout({2, -50}), 66);
}

}  // namespace
