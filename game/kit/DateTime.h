#pragma once
// A calendar date and wall-clock time (microsecond resolution, years 1–9999) with a kind,
// in the manner of the platform date-times the game stores as text.
//
// Text form: the process's locale stands for the device culture (the environment's
// LC_ALL / LC_TIME / LANG, or the C locale when unset or unknown): its date format, a space,
// its time format, with the year always in four digits. Under the C locale that reads
// "06/15/2009 13:45:30". ToString and TryParse use the same form, so a text written by one
// reads back with the other; a text in any other form does not parse.
//
// The current time comes from a settable clock (the system clock by default), so tests can
// fix "now".
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/kit/TimeSpan.h"

class DateTime {
 public:
  enum class Kind { Unspecified, Utc, Local };
  using Instant = std::chrono::system_clock::time_point;
  using Clock = std::function<Instant()>;

  static constexpr int64_t kMinMicros = -62135596800LL * TimeSpan::kPerSecond;           // 0001-01-01
  static constexpr int64_t kMaxMicros = 253402300799LL * TimeSpan::kPerSecond + 999999;  // 9999-12-31 23:59:59.999999

  // 1970-01-01 00:00:00, unspecified kind.
  constexpr DateTime() = default;
  // Parts outside the calendar (month 13, 30 February, hour 24...) give nothing.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Kind kind = Kind::Unspecified);
  // Microseconds since 1970-01-01 00:00:00 of the same wall clock, clamped to years 1–9999.
  static DateTime FromMicros(int64_t micros, Kind kind = Kind::Unspecified);
  static DateTime MinValue() { return FromMicros(kMinMicros); }
  static DateTime MaxValue() { return FromMicros(kMaxMicros); }

  static DateTime Now();              // local wall-clock time of the clock's instant
  static DateTime UtcNow();           // UTC of the clock's instant
  static void SetClock(Clock clock);  // an empty clock restores the system clock
  static Instant ClockNow();
  // The clock's instant in milliseconds since 1970.
  static int64_t ClockNowMs();

  // The instant this value stands for: UTC as is, local and unspecified through the local zone.
  Instant ToInstant() const;
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;  // an unspecified value is taken as UTC

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  Kind kind() const { return kind_; }
  int64_t micros() const { return micros_; }
  // Midnight of the same calendar day, same kind.
  DateTime Date() const;
  DateTime Add(TimeSpan span) const { return FromMicros(micros_ + span.micros(), kind_); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

  std::string ToString() const;
  static std::optional<DateTime> TryParse(std::string_view text);
  // The strftime/strptime form of the text, fixed for the process at first use.
  static const std::string& TextFormat();

  // Wall-clock difference; the kinds are not looked at.
  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.micros_ - b.micros_); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.micros_ == b.micros_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.micros_ <=> b.micros_; }

 private:
  constexpr DateTime(int64_t micros, Kind kind) : micros_(micros), kind_(kind) {}
  static DateTime FromInstant(Instant t, bool local);

  int64_t micros_ = 0;
  Kind kind_ = Kind::Unspecified;
};
