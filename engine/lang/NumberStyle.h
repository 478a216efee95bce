#pragma once
// How a language writes whole numbers: the thousands separator (UTF-8, may be empty) and the
// number of digits from which groups are made (many languages leave "2500" whole and write
// "12 500").
#include <string>
#include <string_view>

namespace engine {

struct NumberStyle {
  std::string thousands;
  int groupFrom = 5;
  std::string Format(long long value) const;
};

}  // namespace engine
