#include "engine/lang/NumberStyle.h"

namespace engine {

std::string NumberStyle::Format(long long value) const {
  // Through unsigned, so the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out = value < 0 ? "-" : "";
  const bool group = !thousands.empty() && static_cast<int>(digits.size()) >= groupFrom;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (group && i > 0 && (digits.size() - i) % 3 == 0) out += thousands;
    out += digits[i];
  }
  return out;
}

}  // namespace engine
