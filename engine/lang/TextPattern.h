#pragma once
// Fills a pattern's placeholders: "{name}" takes the argument of that name, "{{" and "}}"
// stand for the braces themselves. A placeholder with no argument stays as written, so a
// missing value shows rather than vanishes; an argument the pattern does not name is left out.
#include <string>
#include <string_view>

#include "engine/lang/NumberStyle.h"
#include "engine/lang/TextArgs.h"

namespace engine {

std::string FormatPattern(std::string_view pattern, const TextArgs& args, const NumberStyle& numbers);

}  // namespace engine
