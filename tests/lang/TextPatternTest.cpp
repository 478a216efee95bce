// Patterns and numbers: placeholders take their arguments by name in any order, numbers are
// grouped as the language writes them, and a pattern that names a missing value shows it.
#include <gtest/gtest.h>

#include "engine/lang/NumberStyle.h"
#include "engine/lang/TextPattern.h"

namespace {

using engine::FormatPattern;
using engine::NumberStyle;
using engine::TextArgs;

TEST(NumberStyle, GroupsFromItsDigitCountWithItsSeparator) {
  const struct {
    NumberStyle style;
    long long value;
    const char* want;
  } cases[] = {
      {{"", 5}, 1234567, "1234567"},  // no separator: never grouped
      {{",", 5}, 2500, "2500"},       // four digits stay whole
      {{",", 5}, 12500, "12,500"},
      {{".", 5}, 1234567, "1.234.567"},
      {{".", 4}, 2500, "2.500"},
      {{"\u00A0", 5}, 100000, "100\u00A0000"},  // a separator of more than one byte
      {{".", 5}, -98765, "-98.765"},
      {{".", 1}, 0, "0"},
      {{",", 1}, -9223372036854775807LL - 1, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.style.Format(c.value), c.want) << c.value;
}

TEST(TextPattern, FillsPlaceholdersByName) {
  const NumberStyle de{".", 5};
  const struct {
    const char* pattern;
    TextArgs args;
    const char* want;
  } cases[] = {
      {"LEVEL {n}", {{"n", 12LL}}, "LEVEL 12"},
      {"{done}/{all} FERTIG", {{"all", 5LL}, {"done", 3LL}}, "3/5 FERTIG"},     // order of the pattern, not of the arguments
      {"{n} {n}", {{"n", 54321LL}}, "54.321 54.321"},                           // a number as the language writes it
      {"{name} (BESESSEN)", {{"name", std::string("HUT")}}, "HUT (BESESSEN)"},  // a text as it is
      {"+{n} {unit}", {{"n", 7LL}}, "+7 {unit}"},                               // missing: shows
      {"NO ARGS", {{"n", 1LL}}, "NO ARGS"},
      {"{{n}} {n}", {{"n", 2LL}}, "{n} 2"},  // doubled braces are braces
      {"open {n", {{"n", 2LL}}, "open {n"},  // unclosed: as written
      {"", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.pattern, c.args, de), c.want) << c.pattern;
}

}  // namespace
