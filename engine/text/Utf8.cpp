/*
 * Decodes UTF-8 one sequence at a time, checking length, continuation bytes and range before
 * accepting a code point; a rejected sequence skips a single byte and decoding resumes at the
 * next.
 */
#include "engine/text/Utf8.h"

#include <string>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  DecodeUtf8(s, out);
  return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point each length may carry, indexed by len: C0 80 decodes to 0, below 0x80,
    // so that overlong form is refused.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

}  // namespace engine
