/*
 * Picks the program's language for a system request by normalizing both codes and comparing them,
 * first whole, then by the part before the first '-'.
 */
#include "engine/lang/LanguageMatch.h"

#include <cctype>

namespace engine {

namespace {

// "pt_PT.UTF-8@euro" -> "pt-pt".
std::string Normal(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (c == '.' || c == '@') break;
    out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string_view Base(std::string_view normal) { return normal.substr(0, normal.find('-')); }

}  // namespace

std::string MatchLanguage(std::string_view requested, const std::vector<std::string>& available) {
  const std::string want = Normal(requested);
  if (want.empty() || want == "c" || want == "posix") return {};
  // A full pass for exact matches comes first, so "pt_BR" finds "pt-BR" even when "pt-PT" is
  // listed earlier.
  for (const std::string& code : available)
    if (Normal(code) == want) return code;
  for (const std::string& code : available)
    if (const std::string have = Normal(code); Base(have) == Base(want)) return code;
  return {};
}

std::string MatchLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available, std::string_view fallback) {
  // Preference order outranks exactness: {"pt-PT", "en"} against {"en", "pt-BR"} gives "pt-BR".
  for (const std::string& p : preferred)
    if (std::string code = MatchLanguage(p, available); !code.empty()) return code;
  return std::string(fallback);
}

}  // namespace engine
