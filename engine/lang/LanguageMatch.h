#pragma once
// Which of the languages a program has best answers what the system asks for. The system
// names a language as POSIX does ("pt_PT.UTF-8", "de_DE@euro") or as browsers do ("es-MX");
// the program's codes are "en", "pt-BR" and the like. An exact match (case and '_'/'-' aside)
// wins, then the same language in another region ("es-MX" reads "es", "pt-PT" reads "pt-BR").
// "C", "POSIX" and anything unknown give the empty string.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string MatchLanguage(std::string_view requested, const std::vector<std::string>& available);
// The first of `preferred` that matches; `fallback` when none does.
std::string MatchLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available, std::string_view fallback);

}  // namespace engine
