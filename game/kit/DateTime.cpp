/*
 * Keeps a date-time as one count of wall-clock microseconds and converts it at the edges: to
 * calendar parts, to clock instants through the local zone, and to text through a format built
 * from the locale. FromParts refuses what the calendar lacks, while FromMicros clamps. ToString
 * and TryParse share one cached Culture, which is what lets a written text read back. SetClock
 * decides what Now, UtcNow and ClockNowMs see.
 */
#include "game/kit/DateTime.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace std::chrono;

// A function-local static is built on first use, so SetClock works even while other globals are
// still being initialised.
DateTime::Clock& ClockSlot() {
  static DateTime::Clock clock;
  return clock;
}

// The device culture's date-time form, read once: the locale cannot change under the texts
// already written.
struct Culture {
  locale_t locale = nullptr;
  std::string format;

  Culture() {
    // A separate locale object leaves the process's global locale untouched. An unknown locale in
    // the environment makes newlocale return null, hence the second try with "C".
    locale = newlocale(LC_TIME_MASK, "", nullptr);
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", nullptr);
    std::string date = locale ? nl_langinfo_l(D_FMT, locale) : "";
    std::string time = locale ? nl_langinfo_l(T_FMT, locale) : "";
    bool hasAmPm = locale && *nl_langinfo_l(AM_STR, locale) && *nl_langinfo_l(PM_STR, locale);
    for (std::string* f : {&date, &time}) {
      // Era and alternative-digit forms do not read back reliably: plain digits instead.
      Replace(*f, "%E", "%");
      Replace(*f, "%O", "%");
      // Must run before the %y rule below: otherwise %C%y would become %C%Y and write 2009 as
      // 202009.
      Replace(*f, "%C%y", "%Y");
      Replace(*f, "%D", "%m/%d/%Y");
      Replace(*f, "%y", "%Y");  // a two-digit year would not read back into the same century
      // A 12-hour clock without am/pm words would lose half the day.
      if (!hasAmPm) {
        Replace(*f, "%r", "%H:%M:%S");
        Replace(*f, "%I", "%H");
        Replace(*f, "%l", "%H");
        Replace(*f, "%p", "");
        Replace(*f, "%P", "");
      }
      // The texts carry wall-clock times without a zone, and strptime's %Z would swallow
      // the next field.
      Replace(*f, "%Z", "");
      Replace(*f, "%z", "");
      // Removed fields can leave gaps: "%I:%M:%S %p" without am/pm words is by now "%H:%M:%S" plus
      // a trailing space.
      Tidy(*f);
    }
    if (date.empty()) date = "%m/%d/%Y";
    if (time.empty()) time = "%H:%M:%S";
    format = date + " " + time;
  }
  ~Culture() {
    if (locale) freelocale(locale);
  }
  // Single spaces only, none at the ends.
  static void Tidy(std::string& s) {
    std::string out;
    for (char ch : s)
      if (ch != ' ' || (!out.empty() && out.back() != ' ')) out.push_back(ch);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    s = std::move(out);
  }
  // One pass from left to right over the old text; inserted text is not scanned again. `from` must
  // not be empty, or i would stop advancing and the loop would not end.
  static void Replace(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
      if (s.compare(i, from.size(), from) == 0) {
        out.append(to);
        i += from.size();
      } else {
        out.push_back(s[i++]);
      }
    }
    s = std::move(out);
  }
};

const Culture& CurrentCulture() {
  static const Culture culture;
  return culture;
}

// Division rounded down, where plain / rounds toward zero: FloorDiv(-1, 10) is -1, not 0. Times
// before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct Parts {
  int year, month, day, hour, minute, second;
};

// Flooring the day keeps inDay non-negative. For micros = -1, days is -1 and inDay is one
// microsecond short of a day, which gives 1969-12-31 23:59:59.
Parts Split(int64_t micros) {
  int64_t days = FloorDiv(micros, TimeSpan::kPerDay);
  int64_t inDay = micros - days * TimeSpan::kPerDay;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  int64_t secs = inDay / TimeSpan::kPerSecond;
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(secs / 3600),
          static_cast<int>(secs / 60 % 60),
          static_cast<int>(secs % 60)};
}

int64_t MicrosOfInstant(DateTime::Instant t) { return duration_cast<microseconds>(t.time_since_epoch()).count(); }

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, Kind kind) {
  if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{static_cast<unsigned>(day)}};
  // The plain int checks are needed beside ok(): chrono's month and day may hold only a byte, so
  // 257 could arrive as 1. ok() then refuses days such as 30 February.
  if (month < 1 || month > 12 || day < 1 || !ymd.ok()) return std::nullopt;
  int64_t days = sys_days{ymd}.time_since_epoch().count();
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(secs * TimeSpan::kPerSecond, kind);
}

DateTime DateTime::FromMicros(int64_t micros, Kind kind) { return DateTime(std::clamp(micros, kMinMicros, kMaxMicros), kind); }

void DateTime::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

DateTime::Instant DateTime::ClockNow() {
  const Clock& c = ClockSlot();
  return c ? c() : system_clock::now();
}

int64_t DateTime::ClockNowMs() { return std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow().time_since_epoch()).count(); }

DateTime DateTime::FromInstant(Instant t, bool local) {
  int64_t micros = MicrosOfInstant(t);
  if (!local) return FromMicros(micros, Kind::Utc);
  // localtime_r takes whole seconds, so they are floored for the zone lookup only; the offset is
  // added to the full count and the fraction survives.
  int64_t secs = FloorDiv(micros, TimeSpan::kPerSecond);
  time_t tt = static_cast<time_t>(secs);
  tm lt{};
  if (!localtime_r(&tt, &lt)) return FromMicros(micros, Kind::Local);
  // The zone's offset at that instant turns the UTC count into the local wall clock.
  return FromMicros(micros + static_cast<int64_t>(lt.tm_gmtoff) * TimeSpan::kPerSecond, Kind::Local);
}

DateTime DateTime::Now() { return FromInstant(ClockNow(), true); }
DateTime DateTime::UtcNow() { return FromInstant(ClockNow(), false); }

DateTime::Instant DateTime::ToInstant() const {
  if (kind_ == Kind::Utc) return Instant(duration_cast<system_clock::duration>(microseconds(micros_)));
  Parts p = Split(micros_);
  tm lt{};
  lt.tm_year = p.year - 1900;
  lt.tm_mon = p.month - 1;
  lt.tm_mday = p.day;
  lt.tm_hour = p.hour;
  lt.tm_min = p.minute;
  lt.tm_sec = p.second;
  // Negative means unknown: mktime works out itself whether daylight saving applies on that date.
  lt.tm_isdst = -1;
  time_t tt = mktime(&lt);
  // mktime drops the fraction, so it is added back. It is measured from the floored second to
  // match Split: -250000 gives second -1 and a fraction of 750000.
  int64_t frac = micros_ - FloorDiv(micros_, TimeSpan::kPerSecond) * TimeSpan::kPerSecond;
  return Instant(duration_cast<system_clock::duration>(seconds(tt) + microseconds(frac)));
}

DateTime DateTime::ToUniversalTime() const { return kind_ == Kind::Utc ? *this : FromInstant(ToInstant(), false); }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == Kind::Local) return *this;
  // Rebuilt as Utc because ToInstant would read an unspecified value through the local zone.
  return FromInstant(DateTime(micros_, Kind::Utc).ToInstant(), true);
}

int DateTime::Year() const { return Split(micros_).year; }
int DateTime::Month() const { return Split(micros_).month; }
int DateTime::Day() const { return Split(micros_).day; }
int DateTime::Hour() const { return Split(micros_).hour; }
int DateTime::Minute() const { return Split(micros_).minute; }
int DateTime::Second() const { return Split(micros_).second; }

// Floored so that a time before 1970 goes back to its own midnight, not forward to the next.
DateTime DateTime::Date() const { return DateTime(FloorDiv(micros_, TimeSpan::kPerDay) * TimeSpan::kPerDay, kind_); }

const std::string& DateTime::TextFormat() { return CurrentCulture().format; }

std::string DateTime::ToString() const {
  const Culture& c = CurrentCulture();
  Parts p = Split(micros_);
  tm t{};
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  // strftime prints the weekday it is given and does not derive it from the date, so a format with
  // day names needs this. Day 0, 1970-01-01, gives 4 for Thursday.
  t.tm_wday = static_cast<int>(weekday{sys_days{std::chrono::days{FloorDiv(micros_, TimeSpan::kPerDay)}}}.c_encoding());
  t.tm_isdst = -1;
  char buf[128];
  // The result is 0 when the text and its terminator do not fit in buf, and the returned string is
  // then empty.
  size_t n = c.locale ? strftime_l(buf, sizeof buf, c.format.c_str(), &t, c.locale) : strftime(buf, sizeof buf, c.format.c_str(), &t);
  return std::string(buf, n);
}

#ifdef __EMSCRIPTEN__
// The browser's strptime wants four-digit years ("1" for the year 1 is refused) and it has one
// locale: its numeric form (%m %d %Y %H %M %S and literal characters) is read here, the same
// way glibc reads it; anything else goes to strptime.
const char* ReadNumericForm(const char* s, const char* format, tm* t) {
  const char* start = s;
  // Kept for the default case below: fields already filled are undone before strptime starts again
  // from the beginning.
  const tm before = *t;
  for (const char* f = format; *f; ++f) {
    if (*f != '%') {
      if (*f == ' ') {
        while (*s == ' ') ++s;
      } else if (*s++ != *f) {
        // Also reached when the text ends early, since its terminator differs from the expected
        // character; the scan therefore stops inside the string.
        return nullptr;
      }
      continue;
    }
    int* field = nullptr;
    int digits = 2, offset = 0, low = 0, high = 59;
    switch (*++f) {
      case 'm': field = &t->tm_mon, offset = -1, low = 1, high = 12; break;
      case 'd': field = &t->tm_mday, low = 1, high = 31; break;
      case 'Y': field = &t->tm_year, digits = 4, offset = -1900, high = 9999; break;
      case 'H': field = &t->tm_hour, high = 23; break;
      case 'M': field = &t->tm_min; break;
      case 'S': field = &t->tm_sec, high = 61; break;
      default: *t = before; return strptime(start, format, t);
    }
    while (*s == ' ') ++s;
    int value = 0, n = 0;
    for (; n < digits && *s >= '0' && *s <= '9'; ++n) value = value * 10 + (*s++ - '0');
    // At least one digit is enough, so "6/5/2009" reads like "06/05/2009".
    if (n == 0 || value < low || value > high) return nullptr;
    *field = value + offset;
  }
  return s;
}
#endif

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  auto isSpace = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty() || text.size() > 96) return std::nullopt;
  const Culture& c = CurrentCulture();
  std::string s(text);
  tm t{};
  t.tm_mday = 0;  // stays 0 when the form has no day: refused below
#ifdef __EMSCRIPTEN__
  const char* end = ReadNumericForm(s.c_str(), c.format.c_str(), &t);
#else
  const char* end = c.locale ? strptime_l(s.c_str(), c.format.c_str(), &t, c.locale) : strptime(s.c_str(), c.format.c_str(), &t);
#endif
  // The whole text must be used up: a valid date followed by other characters is refused.
  if (!end || *end != '\0') return std::nullopt;
  // FromParts has the last word: it refuses 30 February and the leap seconds 60 and 61 that the
  // readers let through. The text carries no kind, so a written Utc or Local value comes back
  // Unspecified.
  return FromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, Kind::Unspecified);
}
