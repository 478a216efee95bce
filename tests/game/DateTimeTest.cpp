/*
 * Checks date-times as text, as calendar parts and as readings of a replaceable clock, then the
 * new-day check that rests on all three. Most values are built in local time, and SetNow turns one
 * into the instant the clock returns, so the results do not depend on the machine's time zone.
 * CheckNewDay is given text from ToString, so its cases need the round trip that the first test
 * proves. The clock is shared by the whole process and is put back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"

namespace {

// Dereferences the optional unchecked, so the parts must form a real date; tests of impossible
// dates call FromParts themselves.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s, DateTime::Kind::Local); }

class DateTimeTest : public ::testing::Test {
 protected:
  // "Now" becomes the instant at which the local clock reads `t`.
  void SetNow(const DateTime& t) {
    // Converted once and captured by value, because the clock is called later, when a temporary
    // passed as t is gone.
    DateTime::Instant at = t.ToInstant();
    DateTime::SetClock([at] { return at; });
  }
  void TearDown() override { DateTime::SetClock({}); }
};

TEST_F(DateTimeTest, TextReadsBackInTheSameForm) {
  // The values sit at edges: the first and last year, a leap day, a time before 1970, and 2068 and
  // 2069, between which strptime splits two-digit years. A format with such years would turn 2069
  // into 1969.
  const DateTime values[] = {
      Local(2009, 6, 15, 13, 45, 30), Local(2024, 1, 1, 0, 0, 0),    Local(2024, 2, 29, 23, 59, 59),
      Local(2024, 12, 31, 12, 0, 1),  Local(1, 1, 1, 0, 0, 0),       Local(1969, 7, 20, 20, 17, 40),
      Local(2068, 5, 5, 5, 5, 5),     Local(2069, 11, 30, 0, 30, 0), Local(9999, 12, 31, 23, 59, 59),
  };
  for (const DateTime& t : values) {
    std::string text = t.ToString();
    std::optional<DateTime> back = DateTime::TryParse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, t) << text;
    EXPECT_EQ(DateTime::TryParse("  " + text + " "), t) << "surrounding blanks are allowed";
  }
  // The text form follows the locale, so the literal texts are checked only under this one. Month
  // 13, 30 February and hour 24 are refused, not carried over into the next unit.
  if (DateTime::TextFormat() == "%m/%d/%Y %H:%M:%S") {  // the C locale
    EXPECT_EQ(Local(2009, 6, 15, 13, 45, 30).ToString(), "06/15/2009 13:45:30");
    EXPECT_FALSE(DateTime::TryParse("13/15/2009 13:45:30"));
    EXPECT_FALSE(DateTime::TryParse("02/30/2024 10:00:00"));
    EXPECT_FALSE(DateTime::TryParse("06/15/2009 24:00:00"));
    EXPECT_FALSE(DateTime::TryParse("2009-06-15T13:45:30"));
  }
}

TEST_F(DateTimeTest, TextsInAnyOtherFormDoNotParse) {
  // Starting from a text that does parse shows that half of it, or one extra character that is not
  // a blank, is enough to refuse it.
  std::string good = Local(2021, 8, 9, 10, 11, 12).ToString();
  for (const std::string& bad : {std::string(), std::string("   "), std::string("not a date"), good.substr(0, good.size() / 2), good + " x",
                                 good + "5", std::string(300, '1')})
    EXPECT_FALSE(DateTime::TryParse(bad)) << "'" << bad << "'";
}

TEST_F(DateTimeTest, CalendarParts) {
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
  // Midnight before the epoch rounds down, not toward zero.
  EXPECT_EQ(Local(1969, 12, 31, 23, 0, 0).Date(), Local(1969, 12, 31));
  // 28 February to 1 March is two days in 2024 because the 29th lies between.
  EXPECT_EQ((Local(2024, 3, 1) - Local(2024, 2, 28)).TotalDays(), 2.0);
  EXPECT_EQ(Local(2024, 12, 31, 23, 59, 59).AddSeconds(1), Local(2025, 1, 1));
}

TEST_F(DateTimeTest, NowComesFromTheClock) {
  SetNow(Local(2024, 6, 15, 9, 30, 0));
  EXPECT_EQ(DateTime::Now(), Local(2024, 6, 15, 9, 30, 0));
  EXPECT_EQ(DateTime::Now().kind(), DateTime::Kind::Local);
  DateTime::SetClock([] { return DateTime::Instant(std::chrono::seconds(1700000000)); });
  EXPECT_EQ(Helper::ToUnixTimestampNormal(DateTime::UtcNow()), 1700000000);
  EXPECT_EQ(DateTime::UtcNow().kind(), DateTime::Kind::Utc);
  // The clock stands still, so both calls see one instant and must agree exactly after the
  // conversion.
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
}

struct NewDayCase {
  const char* what;
  DateTime stored, now;
  bool newDay;
};

// What counts is whether the stored time lies before today's midnight, not how long ago it was.
// 23:59 on the 14th is a new day one minute later, while 00:00 and 23:59:59 on the same 14th are
// not. A stored time in the future is not before midnight either, so it gives false.
TEST_F(DateTimeTest, CheckNewDayComparesWithTodaysMidnight) {
  const NewDayCase cases[] = {
      {"a second ago", Local(2024, 6, 15, 9, 29, 59), Local(2024, 6, 15, 9, 30, 0), false},
      {"earlier today", Local(2024, 6, 15, 0, 0, 1), Local(2024, 6, 15, 23, 59, 59), false},
      {"yesterday 23:59, now midnight", Local(2024, 6, 14, 23, 59, 0), Local(2024, 6, 15, 0, 0, 0), true},
      {"yesterday 00:00, now 23:59", Local(2024, 6, 14, 0, 0, 0), Local(2024, 6, 14, 23, 59, 59), false},
      {"last month", Local(2024, 5, 31, 12, 0, 0), Local(2024, 6, 1, 8, 0, 0), true},
      {"last year", Local(2023, 12, 31, 23, 0, 0), Local(2024, 1, 1, 0, 0, 5), true},
      {"tomorrow (clock set back)", Local(2024, 6, 16, 8, 0, 0), Local(2024, 6, 15, 8, 0, 0), false},
  };
  for (const auto& c : cases) {
    // Must come before the checks, which take today's midnight from the clock.
    SetNow(c.now);
    std::string text = c.stored.ToString();
    EXPECT_EQ(Helper::CheckNewDay(text, false), c.newDay) << c.what << ": " << text;
    EXPECT_EQ(Helper::CheckNewDay(text, true), c.newDay) << c.what << " (unbiased flag has no effect)";
  }
  // Text that does not parse, such as an empty one, counts as a new day whatever the clock says.
  EXPECT_TRUE(Helper::CheckNewDay(""));
  EXPECT_TRUE(Helper::CheckNewDay("no date-time"));
}

TEST_F(DateTimeTest, CheckNewDayOfTheTimeWrittenNow) {
  // Real time runs on between the write and the check, so the expected value is worked out and not
  // fixed.
  DateTime::SetClock({});  // the system clock
  std::string written = DateTime::Now().ToString();
  // False, unless the test happens to straddle local midnight.
  bool crossed = DateTime::Now().Date() != DateTime::TryParse(written)->Date();
  EXPECT_EQ(Helper::CheckNewDay(written), crossed);
}

}  // namespace
