// Fonts through FreeType: the metrics that lay the game's text out are the file's own, glyph
// fields sit where the outline is, and a damaged file is refused with its reason (or, where
// FreeType can still read it, draws without reading past its bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

using engine::Font;
using engine::FontLibrary;
namespace fs = std::filesystem;

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontTest : public EngineFixture {};

// Per em, in the file's units over its 2048 units per em (as stb_truetype read them before):
// layout depends on every one of these.
TEST_F(FontTest, MetricsAreTheFilesOwn) {
  struct Case {
    const char* file;
    int advanceA, advanceEuro, kernAV, kernTo;
  } cases[] = {{"DejaVuSans.ttf", 1401, 1303, -131, -348}, {"DejaVuSans-Bold.ttf", 1585, 1425, -139, -272}};
  for (const Case& c : cases) {
    auto f = Font::Load((kDejaVu / c.file).string());
    ASSERT_TRUE(f) << c.file;
    EXPECT_FLOAT_EQ(f->ascent(), 1901 / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->descent(), -483 / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->lineGap(), 0) << c.file;
    EXPECT_FLOAT_EQ(f->Advance(U'A'), c.advanceA / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->Advance(U'\u20AC'), c.advanceEuro / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->Kerning(U'A', U'V'), c.kernAV / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->Kerning(U'T', U'o'), c.kernTo / 2048.0f) << c.file;
    EXPECT_FLOAT_EQ(f->Kerning(U'H', U'H'), 0) << c.file;
    EXPECT_TRUE(f->HasGlyph(U'A')) << c.file;
    EXPECT_FALSE(f->HasGlyph(U'\U0010FFFD')) << c.file;
  }
}

TEST_F(FontTest, AGlyphsFieldLiesOverItsOutline) {
  auto f = Font::Load((kDejaVu / "DejaVuSans.ttf").string());
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Bake(U' ').empty) << "a space has no field";
  const Font::Baked& h = f->Bake(U'H');
  ASSERT_FALSE(h.empty);
  // The outline's box (at 48 px: x 0..36, y 0..35) grown by the padding on every side.
  const float texel = 1.0f / Font::kBakeEm;
  EXPECT_NEAR(h.quad.x, -2 * texel, 1.5f * texel);
  EXPECT_NEAR(h.quad.y, -6 * texel, 1.5f * texel);
  EXPECT_NEAR(h.quad.width, 40 * texel, 2.5f * texel);
  EXPECT_NEAR(h.quad.height, 47 * texel, 2.5f * texel);
  // In the left stem (inside), at the glyph's box corner (outside), at the stem's left edge.
  auto field = [&](float emX, float emY) {
    const float u = h.uv.x + (emX - h.quad.x) / h.quad.width * h.uv.width, v = h.uv.y + (emY - h.quad.y) / h.quad.height * h.uv.height;
    return int{f->atlas()[static_cast<size_t>(static_cast<int>(v * Font::kAtlasSize)) * Font::kAtlasSize + static_cast<size_t>(u * Font::kAtlasSize)]};
  };
  EXPECT_GT(field(0.16f, 0.36f), 160) << "inside";
  EXPECT_LT(field(h.quad.x + texel, h.quad.y + texel), 40) << "outside";
  EXPECT_NEAR(field(0.0986f, 0.36f), 128, 24) << "on the edge";
}

// Warming bakes ahead what drawing would bake: the same fields, and drawing them later adds
// nothing to the atlas; a warm-up that would fill the atlas past its share stops short.
TEST_F(FontTest, WarmedGlyphsAreTheOnesDrawingBakesAndLeaveRoomWhenAsked) {
  auto warm = Font::Load((kDejaVu / "DejaVuSans.ttf").string());
  auto cold = Font::Load((kDejaVu / "DejaVuSans.ttf").string());
  ASSERT_TRUE(warm && cold);
  warm->Warm(U"0123456789+-x%");
  const uint32_t version = warm->atlasVersion();
  EXPECT_GT(version, 0u);
  for (char32_t c : std::u32string_view(U"7x%0")) {
    const Font::Baked a = warm->Bake(c), b = cold->Bake(c);
    EXPECT_FALSE(a.empty);
    EXPECT_EQ(a.quad, b.quad) << static_cast<int>(c);
    EXPECT_NEAR(a.uv.width, b.uv.width, 1e-6f);
    EXPECT_NEAR(a.uv.height, b.uv.height, 1e-6f);
  }
  EXPECT_EQ(warm->atlasVersion(), version) << "nothing baked again";

  auto full = Font::Load((kDejaVu / "DejaVuSans.ttf").string());
  std::u32string many;
  for (char32_t c = 0x20; c < 0x250; ++c) many.push_back(c);
  full->Warm(many, 0.25f);
  EXPECT_GE(full->atlasFill(), 0.2f);
  EXPECT_LT(full->atlasFill(), 0.25f + 80.0f / Font::kAtlasSize) << "one shelf past the share at most";
  EXPECT_FALSE(full->Bake(U'\u0249').empty) << "room is left for later glyphs";
}

TEST_F(FontTest, DamagedFontsAreRefusedWithTheirReasonOrReadWithinTheirBytes) {
  const std::vector<unsigned char> good = Bytes(kDejaVu / "DejaVuSans-Bold.ttf");
  ASSERT_GT(good.size(), 100000u);
  auto cut = [&](size_t n) { return std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(n)); };
  std::vector<unsigned char> farTable = good;  // the first table's offset points past the end
  farTable[12 + 8] = 0x7F;
  std::vector<unsigned char> manyTables = good;  // numTables says 65535
  manyTables[4] = manyTables[5] = 0xFF;
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    bool mustRefuse;
  } cases[] = {{"empty", {}, true},
               {"header only", cut(12), true},
               {"cut at 20000 bytes", cut(20000), true},
               {"cut in half", cut(good.size() / 2), false},
               {"one byte short", cut(good.size() - 1), false},
               {"a table far past the end", farTable, false},
               {"65535 tables", manyTables, false},
               {"a picture", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}, true}};
  for (Case& c : cases) {
    std::string why;
    auto f = Font::FromBytes(c.bytes, c.name, &why);
    if (c.mustRefuse) {
      EXPECT_FALSE(f) << c.name;
    }
    if (!f) {
      EXPECT_FALSE(why.empty()) << c.name;
      continue;
    }
    // What FreeType still reads must lay out and draw without reading past the bytes.
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) {
      (void)f->Advance(cp);
      (void)f->Kerning(cp, U'A');
      (void)f->Bake(cp);
    }
  }
}

// Found by fuzz_font: an 'H' whose outline spans some 40000 em had FreeType's renderer ask
// for 6 GB before drawing a texel.
TEST_F(FontTest, AGlyphLargerThanTheAtlasIsNotRendered) {
  const auto bytes = Bytes(fs::path(HD_SOURCE_DIR) / "fuzz/corpus/fuzz_font/glyph-of-6-gigabytes.ttf");
  ASSERT_EQ(bytes.size(), 673u);
  std::string why;
  auto f = Font::FromBytes(bytes, "huge", &why);
  ASSERT_TRUE(f) << why;
  EXPECT_TRUE(f->Bake(U'H').empty);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a glyph larger than the atlas in huge"));
  EXPECT_FALSE(f->Bake(U'A').empty) << "the font's other glyphs still draw";
}

TEST_F(FontTest, AnUnreadableFontNamesItsFileAndTheDefaultDrawsItsTexts) {
  const fs::path ours = DataDir() / "fonts", system = DataDir() / "system";
  fs::create_directories(ours);
  fs::create_directories(system);
  const std::vector<unsigned char> bold = Bytes(kDejaVu / "DejaVuSans-Bold.ttf");
  std::ofstream(ours / "DejaVuSans-Bold.ttf", std::ios::binary).write(reinterpret_cast<const char*>(bold.data()), 20000);
  fs::copy_file(kDejaVu / "DejaVuSans.ttf", ours / "DejaVuSans.ttf");

  FontLibrary& fonts = world->GetSystem<FontLibrary>();
  fonts.searchPaths = {ours.string()};
  auto font = fonts.Get(FontLibrary::kBold);
  ASSERT_TRUE(font) << "falls back";
  EXPECT_EQ(font->name(), "DejaVuSans");
  EXPECT_EQ(font, fonts.Default());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Font: cannot read " + (ours / "DejaVuSans-Bold.ttf").string() + ": ")) << "names the file";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no readable font named DejaVuSans-Bold; its texts use DejaVuSans"));

  // A readable copy in a later folder is the font itself.
  fs::copy_file(kDejaVu / "DejaVuSans-Bold.ttf", system / "DejaVuSans-Bold.ttf");
  FontLibrary second(*world);
  second.searchPaths = {ours.string(), system.string()};
  auto real = second.Get(FontLibrary::kBold);
  ASSERT_TRUE(real);
  EXPECT_EQ(real->name(), "DejaVuSans-Bold");
}

}  // namespace
}  // namespace hdtest
