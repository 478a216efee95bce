#pragma once
// A TrueType or OpenType font, read by FreeType (made for damaged fonts: every table is
// checked against the file), with its glyph atlas. Metrics for layout work without any
// bitmap; glyphs enter the atlas as signed distance fields (FreeType's SDF renderer) the first
// time a text is drawn, so one atlas serves every size, screen text and world text alike, and
// outlines come from the same field. The atlas is one 8-bit channel; `atlasVersion` changes
// whenever a glyph is added so that the renderer knows to upload it again.
//
// A font is refused at load, with the reason, unless FreeType opens it, it has a Unicode map
// and the outline of every printable ASCII character it maps loads: a font that opens but
// whose glyphs are cut off is no font to draw the game's text with.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Font {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeEm = 48.0f;   // em size in atlas texels
  static constexpr int kSdfPadding = 6;     // texels of field around each glyph
  static constexpr float kSdfRange = 6.0f;  // texels from the edge to a field of 0 or 255

  // Null (and an error in the log naming the file and why) when the file is missing, too big
  // or not a font that can be read.
  static std::unique_ptr<Font> Load(const std::string& path);
  // Null (and the reason in `error`) when the bytes are not a font that can be read.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error = nullptr);
  ~Font();

  const std::string& name() const { return name_; }
  // Per em pixel: multiply by the font size in pixels.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineGap() const { return lineGap_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  float Advance(char32_t cp) const;
  float Kerning(char32_t a, char32_t b) const;
  bool HasGlyph(char32_t cp) const;
  // The characters of `text` the font has no glyph for, each once in order of appearance
  // (line breaks aside): they would draw as nothing.
  std::u32string MissingGlyphs(const std::u32string& text) const;
  // The box of the glyph's outline per em pixel, relative to the pen on the baseline (y up);
  // empty for a blank glyph. Read from the outline, without baking.
  ui::Rect InkBox(char32_t cp) const;

  struct Baked {
    ui::Rect uv;    // in the atlas, 0..1, v up (row 0 of the atlas is v = 0)
    ui::Rect quad;  // per em pixel, relative to the pen on the baseline (y up)
    bool empty = true;
  };
  // Adds the glyph to the atlas if needed. A full atlas gives an empty glyph (and logs once).
  const Baked& Bake(char32_t cp);

  // Looks up and bakes these characters now (a loading moment), so that a text first shown
  // in play costs no baking, no upload of the atlas and no allocation. Stops short of
  // filling more than `maxFill` of the atlas's height, keeping room for what is drawn later.
  void Warm(std::u32string_view chars, float maxFill = 1.0f);
  // How much of the atlas's height the baked glyphs take, 0..1.
  float atlasFill() const { return static_cast<float>(shelfY_ + shelfH_) / static_cast<float>(kAtlasSize); }

  const std::vector<uint8_t>& atlas() const { return atlas_; }
  uint32_t atlasVersion() const { return atlasVersion_; }

 private:
  struct Face;  // FreeType's library and face, closed together
  Font();
  int GlyphIndex(char32_t cp) const;

  std::string name_;
  std::vector<unsigned char> bytes_;  // FreeType reads the face from these
  std::unique_ptr<Face> face_;
  float emScale_ = 0;  // font units to em pixels (1 px em)
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, int> indexCache_;
  mutable std::unordered_map<char32_t, ui::Rect> inkCache_;
  std::unordered_map<char32_t, Baked> baked_;
  std::vector<uint8_t> atlas_;
  uint32_t atlasVersion_ = 0;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  bool fullLogged_ = false;
};

}  // namespace engine
