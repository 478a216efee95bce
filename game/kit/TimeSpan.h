/*
 * Holds a length of time as one signed integer, so sums, differences and comparisons are exact,
 * and converts to floating-point totals or whole clock components on reading.
 */
#pragma once
// A signed length of time, in microseconds.
#include <cmath>
#include <compare>
#include <cstdint>

class TimeSpan {
 public:
  static constexpr int64_t kPerSecond = 1000000;
  static constexpr int64_t kPerDay = 86400 * kPerSecond;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t micros) : micros_(micros) {}
  // Rounds to the nearest microsecond, halves away from zero, instead of cutting the fraction off.
  static TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(std::llround(s * kPerSecond))); }
  static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

  constexpr int64_t micros() const { return micros_; }
  constexpr double TotalSeconds() const { return static_cast<double>(micros_) / kPerSecond; }
  constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
  constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
  constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
  // Whole components, truncated toward zero (as a countdown shows them).
  constexpr int Days() const { return static_cast<int>(micros_ / kPerDay); }
  // Wraps at a day, as Days() carries the rest: 90061 s reads as 1 day, 1 hour, 1 minute, 1
  // second. A negative span gives negative parts: -90 s is -1 minute and -30 seconds.
  constexpr int Hours() const { return static_cast<int>(micros_ / (3600 * kPerSecond) % 24); }
  constexpr int Minutes() const { return static_cast<int>(micros_ / (60 * kPerSecond) % 60); }
  constexpr int Seconds() const { return static_cast<int>(micros_ / kPerSecond % 60); }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.micros_ + b.micros_); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.micros_ - b.micros_); }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t micros_ = 0;
};
