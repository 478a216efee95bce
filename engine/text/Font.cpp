/*
 * Reads an outline font through FreeType, answers measuring questions per em, and renders glyphs
 * on demand into one distance-field atlas. Load passes a file's bytes to FromBytes, which hands
 * out a Font only once its face is open and sized, so the other methods use the face unchecked.
 * Measuring works in unscaled font units, while Bake loads at a fixed pixel size and packs the
 * result in shelves. All glyph loads share the face's single slot, so its contents must be used
 * before the next load. Even const methods write to caches, so calls on one Font must not overlap
 * between threads.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr size_t kMaxFontBytes = 32u << 20;

// FreeType's own words for its error codes (its error-string option is off in most builds).
#undef FTERRORS_H_
// FT_ERRORS_H expands to a start, one entry per error and an end, so these three macros turn it
// into an array initialiser. Its include guard is undefined above so that it can be included again
// here.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
  { 0, nullptr }          \
  }                       \
  ;
const struct {
  int code;
  const char* message;
} kFreeTypeErrors[] =
#include FT_ERRORS_H

    std::string Why(FT_Error error) {
  // The closing entry has a null message, which must be skipped before it is returned as text.
  for (const auto& e : kFreeTypeErrors)
    if (e.message && e.code == error) return e.message;
  return "FreeType error " + std::to_string(error);
}

}  // namespace

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first because closing the library frees what the face depends on. Either may be
  // null when loading stopped halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font() = default;
// Defined here because Face is incomplete in the header. Members are destroyed in reverse order,
// so the face closes before the bytes it reads.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Font: cannot open " + path);
    return nullptr;
  }
  // The stream was opened at its end, so the position is the size. A failed tellg gives -1, which
  // becomes a huge value and is refused below.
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
  // "fonts/DejaVuSans.ttf" becomes "DejaVuSans". Without a slash, npos + 1 wraps to 0 and the
  // whole path is kept.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  std::string why;
  auto font = FromBytes(std::move(bytes), name, &why);
  if (!font) Log::Error("Font: cannot read " + path + ": " + why);
  return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Font> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.empty() || bytes.size() > kMaxFontBytes) return fail("size out of range");
  std::unique_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  // Moved into place before the face is opened: FreeType keeps pointing into this buffer, so it
  // must not change or move afterwards.
  f->bytes_ = std::move(bytes);
  f->face_ = std::make_unique<Face>();
  Face& ft = *f->face_;
  if (FT_Error e = FT_Init_FreeType(&ft.library)) return fail("FreeType: " + Why(e));
  // The field's spread is our padding, so that a texel of it means what it always meant.
  FT_UInt spread = kSdfPadding;
  FT_Property_Set(ft.library, "sdf", "spread", &spread);
  if (FT_Error e = FT_New_Memory_Face(ft.library, f->bytes_.data(), static_cast<FT_Long>(f->bytes_.size()), 0, &ft.face))
    return fail("not a font (" + Why(e) + ")");
  FT_Face face = ft.face;
  // A zero em would also make the division for emScale_ meaningless.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return fail("not an outline font");
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return fail("no Unicode character map");
  int mapped = 0;
  for (FT_ULong c = 0x20; c < 0x7F; ++c) {
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    if (glyph == 0) continue;
    ++mapped;
    if (FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
      return fail("the glyph of '" + std::string(1, static_cast<char>(c)) + "' does not load (" + Why(e) + ")");
  }
  if (mapped == 0) return fail("no glyph for any ASCII character");
  // Only Bake depends on this size; the measuring methods load with FT_LOAD_NO_SCALE.
  if (FT_Error e = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kBakeEm))) return fail("cannot be sized (" + Why(e) + ")");

  f->emScale_ = 1.0f / static_cast<float>(face->units_per_EM);
  f->ascent_ = static_cast<float>(face->ascender) * f->emScale_;
  f->descent_ = static_cast<float>(face->descender) * f->emScale_;
  // FreeType's height is the distance between baselines, so the gap is what ascent and descent
  // leave over. With 2048 units per em, ascender 1900, descender -500 and height 2500, it is 100
  // units, about 0.049 em.
  f->lineGap_ = static_cast<float>(face->height - (face->ascender - face->descender)) * f->emScale_;
  f->atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  return f;
}

int Font::GlyphIndex(char32_t cp) const {
  auto it = indexCache_.find(cp);
  if (it != indexCache_.end()) return it->second;
  int idx = static_cast<int>(FT_Get_Char_Index(face_->face, static_cast<FT_ULong>(cp)));
  // Index 0, meaning no glyph, is cached as well, so a missing character is looked up once.
  indexCache_.emplace(cp, idx);
  return idx;
}

bool Font::HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

std::u32string Font::MissingGlyphs(const std::u32string& text) const {
  std::u32string missing;
  for (char32_t cp : text)
    if (cp != U'\n' && !HasGlyph(cp) && missing.find(cp) == std::u32string::npos) missing += cp;
  return missing;
}

float Font::Advance(char32_t cp) const {
  FT_Fixed adv = 0;
  // Unscaled, the advance comes in font units rather than 16.16 pixels: 1024 units in a 2048-unit
  // em give 0.5. A character without a glyph gets the advance of glyph 0.
  if (FT_Get_Advance(face_->face, static_cast<FT_UInt>(GlyphIndex(cp)), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &adv) != 0) return 0;
  return static_cast<float>(adv) * emScale_;
}

float Font::Kerning(char32_t a, char32_t b) const {
  if (!FT_HAS_KERNING(face_->face)) return 0;
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(face_->face, static_cast<FT_UInt>(GlyphIndex(a)), static_cast<FT_UInt>(GlyphIndex(b)), FT_KERNING_UNSCALED, &k) != 0) return 0;
  return static_cast<float>(k.x) * emScale_;
}

ui::Rect Font::InkBox(char32_t cp) const {
  auto it = inkCache_.find(cp);
  if (it != inkCache_.end()) return it->second;
  ui::Rect r{0, 0, 0, 0};
  FT_Face face = face_->face;
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(GlyphIndex(cp)), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
    FT_BBox box;
    // The control box also encloses the curves' control points, so it may be larger than the ink
    // but not smaller.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    r = {static_cast<float>(box.xMin) * emScale_, static_cast<float>(box.yMin) * emScale_, static_cast<float>(box.xMax - box.xMin) * emScale_,
         static_cast<float>(box.yMax - box.yMin) * emScale_};
  }
  inkCache_.emplace(cp, r);
  return r;
}

void Font::Warm(std::u32string_view chars, float maxFill) {
  for (char32_t cp : chars) {
    if (cp == U'\n' || baked_.count(cp)) continue;
    // Checked before each glyph, against the shelves used so far.
    if (atlasFill() >= maxFill) return;
    InkBox(cp);
    Bake(cp);
  }
}

const Font::Baked& Font::Bake(char32_t cp) {
  auto it = baked_.find(cp);
  if (it != baked_.end()) return it->second;
  // Entered before any work, so every early return below leaves an empty glyph that is not tried
  // again. References into an unordered_map survive later insertions, so the returned one stays
  // valid.
  Baked& b = baked_[cp];
  FT_Face face = face_->face;
  // Unhinted at kBakeEm pixels: the outline as drawn, at the scale of the metrics.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(GlyphIndex(cp)), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return b;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) return b;  // blank glyph (space)
  // The renderer allocates the field of the outline's whole box first: a damaged glyph that
  // spans thousands of em would cost gigabytes, and no field larger than the atlas is kept.
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  // Outline coordinates are in 1/64 pixel: (1024 - 2 - 12) * 64 = 64640.
  const FT_Pos maxSpan = static_cast<FT_Pos>(kAtlasSize - 2 - 2 * kSdfPadding) * 64;
  if (box.xMax - box.xMin > maxSpan || box.yMax - box.yMin > maxSpan) {
    if (!fullLogged_) Log::Warning("Font: a glyph larger than the atlas in " + name_);
    fullLogged_ = true;
    return b;
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return b;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return b;
  // Glyphs fill a shelf from left to right with one texel between them. When the row is full, the
  // next shelf starts past the tallest glyph: shelfY_ 1 and shelfH_ 60 give 62.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (w + 2 > kAtlasSize || shelfY_ + h + 1 > kAtlasSize) {
    if (!fullLogged_) Log::Warning("Font: glyph atlas full for " + name_);
    fullLogged_ = true;
    return b;
  }
  // Stored with the glyph's top row at the highest v so that v grows upwards like y.
  for (int row = 0; row < h; ++row) {
    // Rows are stepped by pitch because they may be longer than w. With h = 3, source row 0 lands
    // in shelfY_ + 2 and row 2 in shelfY_.
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    int dstRow = shelfY_ + (h - 1 - row);
    std::copy_n(src, w, atlas_.begin() + static_cast<ptrdiff_t>(dstRow * kAtlasSize + shelfX_));
  }
  const float inv = 1.0f / kAtlasSize;
  b.uv = {shelfX_ * inv, shelfY_ * inv, w * inv, h * inv};
  // FreeType places the bitmap's top-left corner at (left, top), y up.
  const int left = face->glyph->bitmap_left, top = face->glyph->bitmap_top;
  // The size includes the field's padding, so the quad is larger than InkBox. With top 36 and h 48
  // it starts at (36 - 48) / 48 = -0.25 em, below the baseline.
  b.quad = {left / kBakeEm, (top - h) / kBakeEm, w / kBakeEm, h / kBakeEm};
  b.empty = false;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  // Raised only once texels were written, so blank or failed glyphs cause no upload.
  ++atlasVersion_;
  return b;
}

}  // namespace engine
