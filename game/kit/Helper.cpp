/*
 * Builds padded time texts, converts between DateTime and Unix seconds, and decides whether a
 * stored date-time text belongs to an earlier day. Both day tests compare with DateTime::Now, so
 * they follow the settable clock.
 */
#include "game/kit/Helper.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {
std::string Pad(int v) {
  std::string s = v < 10 ? "0" : "";
  s += std::to_string(v);
  return s;
}
}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
  return Pad(minute) + (isSpaceSpecial ? "M " : ":") + Pad(second) + (isSpaceSpecial ? "S" : "");
}

std::string Helper::FormatTimeIgnoreSecond(int hour, int minute, int second, bool isSpaceSpecial) {
  return Pad(hour) + (isSpaceSpecial ? "H " : ":") + Pad(minute) + (isSpaceSpecial ? "M" : ":") + Pad(second);
}

std::string Helper::FormatTimeIgnoreSecondNew(int minute, int second) { return Pad(minute) + ":" + Pad(second); }

DateTime Helper::ParseUnixTimestampNormal(int64_t timestamp) {
  constexpr int64_t kLimit = DateTime::kMaxMicros / TimeSpan::kPerSecond + 1;
  // Limited before multiplying so that the product fits in 64 bits; kLimit is 253402300800, one
  // second past year 9999, and FromMicros does the final clamp.
  int64_t s = std::clamp<int64_t>(timestamp, -kLimit, kLimit);
  return DateTime::FromMicros(s * TimeSpan::kPerSecond, DateTime::Kind::Utc);
}

int64_t Helper::ToUnixTimestampNormal(const DateTime& value) { return value.micros() / TimeSpan::kPerSecond; }

int Helper::GetRandomGoldReward(engine::Random& random) { return random.Range(100, 250); }

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
  if (stringTimeCheck.empty()) return true;
  std::optional<DateTime> stored = DateTime::TryParse(stringTimeCheck);
  if (!stored) return true;
  // Counted from the stored day's midnight: a text from 23:59 is already a day old at 00:01, about
  // 24.02 hours on.
  return (DateTime::Now() - stored->Date()).TotalDays() >= 1.0;
}

bool Helper::CheckNewDayOrClockBack(std::string_view stringTimeCheck) {
  if (CheckNewDay(stringTimeCheck)) return true;
  std::optional<DateTime> stored = DateTime::TryParse(stringTimeCheck);
  return stored && *stored > DateTime::Now();
}
