/*
 * Expands a pattern in one pass from left to right; inserted values are not scanned again, so
 * braces in them stay as they are.
 */
#include "engine/lang/TextPattern.h"

namespace engine {

std::string FormatPattern(std::string_view pattern, const TextArgs& args, const NumberStyle& numbers) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Tested before placeholders, so "{{n}}" gives "{n}", and "{{{n}}}" with n = 5 gives "{5}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    const std::string_view name = pattern.substr(i + 1, close - i - 1);
    const TextArg* arg = nullptr;
    // No early exit: of two arguments with one name, the last wins.
    for (const TextArg& a : args)
      if (a.name == name) arg = &a;
    if (!arg)
      out += pattern.substr(i, close - i + 1);
    else if (const long long* n = std::get_if<long long>(&arg->value))
      out += numbers.Format(*n);
    else
      out += std::get<std::string>(arg->value);
    i = close;
  }
  return out;
}

}  // namespace engine
