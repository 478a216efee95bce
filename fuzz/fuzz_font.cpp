// Font files (a program's fonts folder is outside input): whatever FreeType accepts lays out
// and bakes glyph fields without reading past the file, and whatever it refuses says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);  // a refusal is logged each run; the log would fill the disk
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto font = engine::Font::FromBytes(std::vector<unsigned char>(data, data + size), "fuzz", &why);
  if (!font) {
    if (why.empty()) std::abort();
    return 0;
  }
  // The glyphs the fuzzer is likely to have kept, plus one the input names.
  const char32_t named = size >= 2 ? static_cast<char32_t>(data[0] | (data[1] << 8)) : U'?';
  for (char32_t cp : {U'A', U'H', U'g', U' ', named}) {
    (void)font->HasGlyph(cp);
    (void)font->Advance(cp);
    (void)font->Kerning(cp, U'A');
    const engine::Font::Baked& b = font->Bake(cp);
    if (!b.empty && (b.uv.width <= 0 || b.uv.height <= 0 || b.uv.x + b.uv.width > 1.0f || b.uv.y + b.uv.height > 1.0f)) std::abort();
  }
  return 0;
}
