/*
 * Checks how strings become lines, fitted sizes and glyph quads, for labels on a canvas and for
 * text placed in the world. The canvas tests mostly set fields on a Text and read back Layout(),
 * fontSizeUsed() or PopulateMesh() with no frame stepped in between, so each read has to reflect
 * the fields as they stand at that moment. Results that may be kept or reused are compared with
 * ones made fresh from the same inputs. Labels with the same font share its glyph atlas, so what
 * one label bakes is there for the next.
 */
#include "UiFixture.h"

#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/WorldText.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

class TextLayoutTest : public UiFixture {
 protected:
  // Adds a new label under the root on each call and leaves earlier ones in place. The box is
  // centred on its own origin with y upward, which is why a 400 x 200 box spans -200..200 by
  // -100..100 in the expectations below.
  Text* MakeText(const char* s, Vector2 size, int fontSize, TextAnchor a = TextAnchor::UpperLeft) {
    auto* t = MakeRect(root(), {0, 0}, size, "Text")->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    t->alignment = a;
    return t;
  }
};

TEST_F(TextLayoutTest, BoundsGrowWithTextAndSizeAndStayInsideWhenWrapped) {
  Text* t = MakeText("COLLECT 250", {2000, 200}, 40);
  ASSERT_NE(t->font(), nullptr);
  Rect one = t->Layout().bounds;
  // "COLLECT 250" has 11 characters, so at size 40 the width must lie between 176 and 396: an
  // average advance of 0.4 to 0.9 of the font size, loose enough not to depend on the exact font.
  EXPECT_GT(one.width, 40 * 11 * 0.4f);
  EXPECT_LT(one.width, 40 * 11 * 0.9f);
  // The height of the bounds comes from the font's line height times the size, not from the drawn
  // shapes, so one line has the same height whatever its letters.
  EXPECT_NEAR(one.height, t->font()->lineHeight() * 40, 1e-3f);
  t->fontSize = 80;
  // Doubling the size doubles the width only because the 2000-unit box is wide enough that neither
  // size wraps.
  EXPECT_NEAR(t->Layout().bounds.width, one.width * 2, 1e-2f);
  t->fontSize = 40;
  t->SetText("COLLECT 2500");
  EXPECT_GT(t->Layout().bounds.width, one.width);

  // Wrapping at a narrow width: more lines, each inside the rectangle.
  t->SetText("No Internet! Please check your connection and try again");
  t->rectTransform()->SetSizeDelta({300, 1000});
  TextLayoutResult r = t->Layout();
  EXPECT_GE(r.lineCount, 3);
  EXPECT_LE(r.bounds.width, 300 + 1e-3f);
  EXPECT_GE(r.bounds.xMin(), -150 - 1e-3f);
  EXPECT_NEAR(r.bounds.height, r.lineCount * t->font()->lineHeight() * 40, 1e-2f);
  // preferredWidth ignores wrapping, so it can exceed the box while bounds.width stays within it.
  EXPECT_GT(r.preferredWidth, 300);  // unwrapped it would be wider
  // Explicit newlines break lines too, and Overflow keeps long lines whole.
  t->SetText("A\nB\n\nC");
  // The empty line between the two newlines counts as a line: A, B, blank, C.
  EXPECT_EQ(t->Layout().lineCount, 4);
  t->SetText("a very long line that does not fit");
  t->wrap = false;
  EXPECT_EQ(t->Layout().lineCount, 1);
  EXPECT_FALSE(t->Layout().fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  struct Case {
    TextAnchor a;
    int col, row;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2},
                        {TextAnchor::UpperRight, 2, 0}, {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::MiddleLeft, 0, 1}};
  for (const Case& c : cases) {
    Text* t = MakeText("Lv 12", {400, 200}, 30, c.a);
    Rect b = t->Layout().bounds;  // the rect spans -200..200 x -100..100
    // Bounds are given by their lower-left corner, so right alignment subtracts the width and top
    // alignment the height. LowerRight, for instance, expects (200 - width, -100), and UpperLeft
    // expects (-200, 100 - height).
    float ex = c.col == 0 ? -200 : c.col == 1 ? -b.width / 2 : 200 - b.width;
    float ey = c.row == 0 ? 100 - b.height : c.row == 1 ? -b.height / 2 : -100;
    EXPECT_NEAR(b.x, ex, 1e-2f) << static_cast<int>(c.a);
    EXPECT_NEAR(b.y, ey, 1e-2f) << static_cast<int>(c.a);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksToTheRectangleAndTruncateDropsLines) {
  Text* t = MakeText("+12345678", {200, 60}, 60);
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 60;
  float size = t->fontSizeUsed();
  EXPECT_LT(size, 60);
  EXPECT_GE(size, 8);
  TextLayoutResult r = t->Layout();
  EXPECT_TRUE(r.fits);
  EXPECT_LE(r.bounds.width, 200 + 1e-3f);
  // One size larger would not fit.
  t->resizeTextMinSize = t->resizeTextMaxSize = static_cast<int>(size) + 1;
  // With minimum and maximum equal, best fit has a single size to try. Truncating and adding one
  // always lands above the fitted size: 35 would give 36, and so would 35.5.
  EXPECT_FALSE(t->Layout().fits);

  // Shrink to fit: the size asked for while it fits, else the largest that fits down to its floor.
  Text* caption = MakeText("SPIELEN", {400, 60}, 40);
  // The floor is a fraction of the label's own font size: 0.5 of 40 lets it shrink to 20 and no
  // further.
  caption->shrinkToFit = 0.5f;
  EXPECT_EQ(caption->fontSizeUsed(), 40) << "it fits: its own size";
  caption->rectTransform()->SetSizeDelta({150, 60});
  const float shrunk = caption->fontSizeUsed();
  EXPECT_LT(shrunk, 40);
  EXPECT_GE(shrunk, 20);
  EXPECT_TRUE(caption->Layout().inkFits);
  // At 30 units wide even size 20 is too large, so the floor wins over fitting and inkFits has to
  // report the overflow.
  caption->rectTransform()->SetSizeDelta({30, 60});
  EXPECT_EQ(caption->fontSizeUsed(), 20) << "no smaller than its floor";
  EXPECT_FALSE(caption->Layout().inkFits);
  // A word broken between letters is drawn but does not fit, even with room for two lines.
  Text* word = MakeText("PORTUGUES", {120, 200}, 40);
  EXPECT_GE(word->Layout().lineCount, 2);
  EXPECT_FALSE(word->Layout().fits);
  EXPECT_FALSE(word->Layout().inkFits);
  // A glyph as tall as its box fits as drawn, though its line box (with the font's line gap
  // and descent) is taller.
  Text* mark = MakeText("?", {200, 200}, 200, TextAnchor::MiddleCenter);
  // Font size and box height are both 200. fits measures the line box, which is taller than the
  // font size here, while inkFits measures only the drawn shape.
  EXPECT_FALSE(mark->Layout().fits);
  EXPECT_TRUE(mark->Layout().inkFits);
  EXPECT_LT(mark->Layout().ink.height, 200);
  EXPECT_GT(mark->Layout().ink.height, 100);

  Text* lines = MakeText("one two three four five six", {120, 70}, 30);
  lines->truncate = true;
  TextLayoutResult lr = lines->Layout();
  // Only whole lines are kept, hence the cast that rounds down. With a line height of 1.2, a line
  // would take 36 units and the 70-unit box would hold one, not 1.94.
  EXPECT_EQ(lr.lineCount, static_cast<int>(70 / (lines->font()->lineHeight() * 30)));
  EXPECT_FALSE(lr.fits);
}

// A fitted size is kept from the last drawing, yet follows each change that would fit it
// otherwise: after each change it is what a label made fresh with the same settings gets.
TEST_F(TextLayoutTest, AFittedSizeKeptFromDrawingFollowsEveryChange) {
  struct Label {
    const char* text;
    Vector2 box;
    bool bestFit;
    float shrink;
    float textScale;
  };
  const Label start{"+12", {200, 200}, true, 0.0f, 1.0f};
  struct Case {
    const char* what;
    Label to;
  };
  const Case cases[] = {
      {"a longer text", {"+12345678", {200, 200}, true, 0.0f, 1.0f}},
      {"a narrower box", {"+12", {40, 200}, true, 0.0f, 1.0f}},
      {"a larger text size", {"+12", {200, 200}, true, 0.0f, 1.6f}},
      {"shrinking instead of best fit", {"SPIELEN", {120, 200}, false, 0.5f, 1.0f}},
  };
  // Font size, minimum and maximum are the same for every label, so two labels differ only by the
  // Label fields. The text scale is not set here because it belongs to the UiSystem and acts on
  // all labels; the loop must set it before a size is read.
  auto make = [&](const Label& l) {
    Text* t = MakeText(l.text, l.box, 40);
    t->resizeTextForBestFit = l.bestFit;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    t->shrinkToFit = l.shrink;
    return t;
  };
  auto& ui = world->GetSystem<UiSystem>();
  for (const Case& c : cases) {
    ui.textScale = start.textScale;
    Text* t = make(start);
    UiMesh drawn;
    // Drawing first gives the label a fitted size to keep. Without this the later read would have
    // nothing stale to return and the test would prove nothing.
    t->PopulateMesh(drawn);
    const float before = t->fontSizeUsed();
    t->SetText(c.to.text);
    t->rectTransform()->SetSizeDelta(c.to.box);
    t->resizeTextForBestFit = c.to.bestFit;
    t->shrinkToFit = c.to.shrink;
    ui.textScale = c.to.textScale;
    const float after = t->fontSizeUsed();
    // The fresh label is made after the text scale has changed, so both sizes are worked out under
    // the same scale and can be compared exactly.
    EXPECT_EQ(after, make(c.to)->fontSizeUsed()) << c.what;
    // If a case left the size as it was, a stale size would pass the check above unnoticed.
    EXPECT_NE(after, before) << c.what << ": the case must change the size";
    UiMesh again;
    t->PopulateMesh(again);
    EXPECT_EQ(t->fontSizeUsed(), after) << c.what << ": drawn at that size";
  }
  // The scale is shared by the whole UiSystem, so it is put back once the cases are done.
  ui.textScale = 1.0f;
}

// Laying out into a result that held a longer text gives what a fresh layout gives.
TEST_F(TextLayoutTest, ALayoutIntoAUsedResultIsAFreshOne) {
  Font* font = MakeText("x", {10, 10}, 10)->font();
  ASSERT_NE(font, nullptr);
  struct Case {
    const char* text;
    Rect rect;
    TextSettings settings;
  };
  TextSettings wrapped;
  wrapped.fontSize = 30;
  // Copied after the font size is set, so this one differs from the wrapped settings only in
  // dropping lines.
  TextSettings cut = wrapped;
  cut.truncate = true;
  TextSettings centred;
  centred.fontSize = 20;
  centred.alignment = TextAnchor::MiddleCenter;
  centred.wrap = false;
  const Case cases[] = {
      {"one two three four five six seven", {0, 0, 150, 400}, wrapped},
      {"one two three four five six seven", {0, 0, 150, 40}, cut},
      {"+25", {0, 0, 0, 0}, centred},
      {"", {0, 0, 100, 100}, wrapped},
      {"A\nB", {0, 0, 100, 100}, centred},
  };
  TextLayoutResult used;
  for (const Case& c : cases) {
    // Refilled before every case, so each one starts from the leftovers of a long, overflowing
    // text rather than from the previous case's result.
    LayoutText(*font, DecodeUtf8("a long text of many words that fills its box"), {0, 0, 60, 30}, wrapped, used);
    const std::u32string text = DecodeUtf8(c.text);
    LayoutText(*font, text, c.rect, c.settings, used);
    const TextLayoutResult fresh = LayoutText(*font, text, c.rect, c.settings);
    // Stops the test on a mismatch, since the loop below indexes both lists by the fresh one's
    // length.
    ASSERT_EQ(used.glyphs.size(), fresh.glyphs.size()) << c.text;
    for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
      EXPECT_EQ(used.glyphs[i].codepoint, fresh.glyphs[i].codepoint);
      EXPECT_EQ(used.glyphs[i].pen, fresh.glyphs[i].pen);
    }
    EXPECT_EQ(used.lineCount, fresh.lineCount) << c.text;
    EXPECT_EQ(used.bounds, fresh.bounds) << c.text;
    EXPECT_EQ(used.ink, fresh.ink) << c.text;
    EXPECT_EQ(used.fits, fresh.fits) << c.text;
    EXPECT_EQ(used.inkFits, fresh.inkFits) << c.text;
    EXPECT_EQ(used.preferredWidth, fresh.preferredWidth) << c.text;
    EXPECT_EQ(used.preferredHeight, fresh.preferredHeight) << c.text;
  }
}

// The glyph mesh is kept between frames, and follows every change that shapes it.
TEST_F(TextLayoutTest, TheMeshFollowsTextBoxAndColourChanges) {
  Text* t = MakeText("AB", {400, 100}, 40);
  // Starts from an empty mesh on every call, so the vertex counts are those of one drawing: four
  // per glyph, 8 for "AB" and 12 for "ABC".
  auto quads = [&] {
    engine::ui::UiMesh m;
    t->PopulateMesh(m);
    return m;
  };
  engine::ui::UiMesh first = quads();
  EXPECT_EQ(first.vertices.size(), 8u);
  t->SetText("ABC");
  EXPECT_EQ(quads().vertices.size(), 12u) << "new text";
  t->rectTransform()->SetSizeDelta({40, 100});  // narrower than the text: it wraps
  engine::ui::UiMesh wrapped = quads();
  // The first vertex belongs to the first letter and the last vertex to the last one. With y
  // upward, a letter moved to a later line lies lower; 20 is half the font size.
  float top = wrapped.vertices.front().position.y, bottom = wrapped.vertices.back().position.y;
  EXPECT_LT(bottom, top - 20) << "a narrower box breaks the line";
  // Colour is stored in each vertex, so a kept mesh has to be recoloured even though no glyph has
  // moved.
  t->color = engine::Color::Red();
  EXPECT_EQ(quads().vertices.front().color, engine::Color::Red()) << "a new colour is drawn at once";
}

TEST_F(TextLayoutTest, GlyphQuadsUseTheSharedAtlasAndBadUtf8IsReplaced) {
  Text* t = MakeText("Ab", {400, 100}, 50);
  UiMesh mesh;
  t->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  Font* f = t->font();
  uint32_t version = f->atlasVersion();
  EXPECT_GT(version, 0u);
  // The second text with the same letters adds nothing to the atlas.
  Text* again = MakeText("bA", {400, 100}, 20);
  mesh.Clear();
  again->PopulateMesh(mesh);
  // The texts differ in size, 50 against 20, so an unchanged version also shows that one baked
  // glyph serves every size.
  EXPECT_EQ(f->atlasVersion(), version);
  // Atlas texels under a glyph's quad hold the field: inside > edge value somewhere.
  const Font::Baked& g = f->Bake(U'A');
  // uv runs from 0 to 1 across the atlas, so multiplying by its side gives texels. The row is a
  // fifth of the way into the glyph's height, and the loop scans 20 texels across its middle; one
  // texel inside a stroke is enough.
  int cx = static_cast<int>(g.uv.center().x * Font::kAtlasSize), cy = static_cast<int>((g.uv.y + g.uv.height * 0.2f) * Font::kAtlasSize);
  int maxVal = 0;
  for (int x = cx - 10; x < cx + 10; ++x) maxVal = std::max<int>(maxVal, f->atlas()[static_cast<size_t>(cy * Font::kAtlasSize + x)]);
  EXPECT_GT(maxVal, 128);

  // C3 carries the bits 00011 and A9 the bits 101001, which join to E9. In the broken inputs
  // below, each byte becomes its own replacement character, so two bytes give two and three give
  // three.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  EXPECT_EQ(DecodeUtf8("\xE2\x80"), U"\uFFFD\uFFFD");            // cut short
  // These two bytes would spell 2F, a slash, which must be written as a single byte.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
  // These three bytes would spell D800, the first of the values reserved for UTF-16 pairs, which
  // is not a character by itself.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

TEST_F(TextLayoutTest, MissingFontIsLoggedAndDrawsNothing) {
  EXPECT_EQ(world->GetSystem<FontLibrary>().Get("NoSuchFont"), nullptr);
  EXPECT_EQ(world->GetSystem<FontLibrary>().Get("../etc/passwd"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no font named NoSuchFont"));
  Text* t = MakeText("x", {100, 100}, 10);
  t->SetFont(nullptr);
  world->GetSystem<FontLibrary>().searchPaths.clear();
  // The default is already cached for this engine; a fresh name proves the path.
  EXPECT_EQ(world->GetSystem<FontLibrary>().Get("DejaVuSansMono"), nullptr);
}

// Runs on the plain engine fixture, since world text needs no canvas. Its size plays the part of
// the font size, so one line is lineHeight() * 0.5 tall.
TEST_F(EngineFixture, WorldTextIsAnchoredAtItsOrigin) {
  auto* label = world->CreateGameObject("GateLabel")->AddComponent<engine::WorldText>();
  label->SetText("+10");
  label->size = 0.5f;
  engine::ui::Rect centred = label->Layout().bounds;
  EXPECT_NEAR(centred.center().x, 0, 1e-4f);
  EXPECT_NEAR(centred.center().y, 0, 1e-4f);
  EXPECT_NEAR(centred.height, label->font()->lineHeight() * 0.5f, 1e-4f);
  label->anchor = engine::TextAnchor::LowerLeft;
  engine::ui::Rect corner = label->Layout().bounds;
  EXPECT_NEAR(corner.x, 0, 1e-4f);
  EXPECT_NEAR(corner.y, 0, 1e-4f);
  // The anchor only shifts the block; its width must not change.
  EXPECT_NEAR(corner.width, centred.width, 1e-4f);
  engine::ui::UiMesh mesh;
  label->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 3u * 4u);
  // Allows quads to reach slightly left of the origin, beyond the bounds.
  for (const auto& v : mesh.vertices) EXPECT_GT(v.position.x, -0.1f);
}

TEST_F(EngineFixture, WorldTextShrinksToItsMaxWidthOnly) {
  auto* label = world->CreateGameObject("GateLabel")->AddComponent<engine::WorldText>();
  label->size = 0.065f;
  label->maxWidth = 0.18f;
  label->SetText("+3");
  const float shortWidth = label->Layout().bounds.width;
  // Zero means no limit, so this reads the natural width and shows that the limit had not altered
  // "+3".
  label->maxWidth = 0;
  EXPECT_NEAR(label->Layout().bounds.width, shortWidth, 1e-5f) << "a short text keeps its size";
  label->SetText("+18000");
  // Measured while the limit is still off: the text must be too wide by itself, or the fitted
  // width below would not show any shrinking.
  ASSERT_GT(label->Layout().bounds.width, 0.18f);
  label->maxWidth = 0.18f;
  engine::ui::Rect fitted = label->Layout().bounds;
  EXPECT_NEAR(fitted.width, 0.18f, 0.002f);
  EXPECT_NEAR(fitted.center().x, 0, 1e-4f) << "still centred on the origin";
  engine::ui::UiMesh mesh;
  label->BuildMesh(mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  // A block 0.18 wide centred on the origin reaches 0.09 to each side; the extra 0.01 is room for
  // quads that extend past the bounds.
  for (const auto& v : mesh.vertices) EXPECT_LE(std::fabs(v.position.x), 0.09f + 0.01f);
}

}  // namespace
}  // namespace hdtest
