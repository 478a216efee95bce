/*
 * Reads a TrueType file into memory, answers metrics in em units through stb_truetype, and packs
 * glyph distance fields into one square atlas. Load checks the file and hands its bytes to
 * FromBytes, which sets up the metrics and a blank atlas. Metric queries go through GlyphIndex and
 * its cache; Bake fills the atlas on demand and raises atlasVersion_ when pixels change.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxFontBytes = 32u << 20;
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the complete
// type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Font: cannot open " + path);
    return nullptr;
  }
  // The stream was opened at its end, so tellg is the size. A failed tellg gives -1, which wraps
  // to a huge size_t and is refused by the range check below.
  auto size = static_cast<size_t>(in.tellg());
  if (size == 0 || size > kMaxFontBytes) {
    Log::Error("Font: size out of range in " + path);
    return nullptr;
  }
  in.seekg(0);
  std::vector<unsigned char> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) {
    Log::Error("Font: cannot read " + path);
    return nullptr;
  }
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return FromBytes(std::move(bytes), name);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
  std::unique_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must sit in
  // their final place before stbtt_InitFont and stay unchanged for the font's life.
  f->bytes_ = std::move(bytes);
  f->info_ = std::make_unique<stbtt_fontinfo>();
  int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(f->info_.get(), f->bytes_.data(), offset)) {
    Log::Error("Font: not a TrueType font: " + f->name_);
    return nullptr;
  }
  f->emScale_ = stbtt_ScaleForMappingEmToPixels(f->info_.get(), 1.0f);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(f->info_.get(), &a, &d, &g);
  f->ascent_ = static_cast<float>(a) * f->emScale_;
  f->descent_ = static_cast<float>(d) * f->emScale_;
  f->lineGap_ = static_cast<float>(g) * f->emScale_;
  f->atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  return f;
}

// Index 0 is the font's missing-glyph entry. It is cached like any other, so an unsupported code
// point is looked up once.
int Font::GlyphIndex(char32_t cp) const {
  auto it = indexCache_.find(cp);
  if (it != indexCache_.end()) return it->second;
  int idx = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
  indexCache_.emplace(cp, idx);
  return idx;
}

bool Font::HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

float Font::Advance(char32_t cp) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(cp), &adv, &lsb);
  return static_cast<float>(adv) * emScale_;
}

float Font::Kerning(char32_t a, char32_t b) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), GlyphIndex(a), GlyphIndex(b))) * emScale_;
}

const Font::Baked& Font::Bake(char32_t cp) {
  auto it = baked_.find(cp);
  if (it != baked_.end()) return it->second;
  // The entry goes in before baking, so blank glyphs and those that found no room are not tried
  // again. unordered_map keeps references to its elements valid when it grows, so callers may hold
  // the result.
  Baked& b = baked_[cp];
  int w = 0, h = 0, xoff = 0, yoff = 0;
  float scale = emScale_ * kBakeEm;
  // The edge is stored as 128 and the value changes by 128 / 6, about 21.3, per texel.
  unsigned char* sdf = stbtt_GetGlyphSDF(info_.get(), scale, GlyphIndex(cp), kSdfPadding, 128,
                                         128.0f / kSdfRange, &w, &h, &xoff, &yoff);
  if (!sdf) return b;  // blank glyph (space)
  // Glyphs fill shelves from left to right with a one-texel gap, so that filtering does not mix
  // neighbours. A new shelf starts below the tallest glyph of the last one.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (w + 2 > kAtlasSize || shelfY_ + h + 1 > kAtlasSize) {
    stbtt_FreeSDF(sdf, nullptr);
    if (!fullLogged_) Log::Warning("Font: glyph atlas full for " + name_);
    fullLogged_ = true;
    return b;
  }
  // Stored with the glyph's top row at the highest v so that v grows upwards like y.
  for (int row = 0; row < h; ++row) {
    // With h = 10, source row 0 lands 9 rows above shelfY_.
    int dstRow = shelfY_ + (h - 1 - row);
    std::copy_n(sdf + row * w, w, atlas_.begin() + static_cast<ptrdiff_t>(dstRow * kAtlasSize + shelfX_));
  }
  stbtt_FreeSDF(sdf, nullptr);
  const float inv = 1.0f / kAtlasSize;
  b.uv = {shelfX_ * inv, shelfY_ * inv, w * inv, h * inv};
  // stb gives the bitmap's top-left offset with y down; convert to y-up em units.
  b.quad = {xoff / kBakeEm, -(yoff + h) / kBakeEm, w / kBakeEm, h / kBakeEm};
  b.empty = false;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  ++atlasVersion_;
  return b;
}

}  // namespace engine
