#pragma once
// The values a text pattern's placeholders are filled with: {name} in the pattern takes the
// argument of that name. A number is written in the language's own way (thousands
// separator); a string goes in as it is.
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct TextArg {
  std::string name;
  std::variant<long long, std::string> value;
  friend bool operator==(const TextArg&, const TextArg&) = default;
};
using TextArgs = std::vector<TextArg>;

}  // namespace engine
