#pragma once
// The seven-day reward cycle, stored as JSON under "DATA_DAILY_REWARD".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DailyRewardData {
 public:
  int DayIndex = 1;           // day of the cycle offered next, 1..7
  int64_t NextDay = 0;        // Unix seconds (UTC) from which the next reward may be claimed
  std::optional<std::string> NextDayString;  // NextDay as date-time text; informational only

  // {"DayIndex":1,"NextDay":0,"NextDayString":"..."} (the last member only when set).
  std::string ToJson() const;
  // Nothing (and a reason) when not an object or a member has the wrong type.
  static std::optional<DailyRewardData> FromJson(std::string_view text, std::string* error = nullptr);
};
