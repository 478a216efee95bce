#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD, one per bad byte, and never read
// past the end of the text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
// Into `out`, whose room is kept: a label re-read each frame allocates nothing.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
