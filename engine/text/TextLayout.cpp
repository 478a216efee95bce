/*
 * Breaks text into lines, places a pen position for each character inside a rectangle, and finds
 * the largest whole font size that fits. LayoutText has BreakLines split the text twice, once as
 * asked and once unwrapped for the preferred width, then walks down from the top line, y growing
 * upwards. It reports two kinds of fit: one by line widths and heights, one by the outlines
 * actually drawn. BestFitSize repeats LayoutText and searches on either of them.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Font.h"

namespace engine {

namespace {

struct Line {
  size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
  float width = 0;
};

// Kerning counts only between pairs inside the range, so the widths of two pieces need not add up
// to the whole. Callers therefore measure from the line start each time.
float Width(const Font& f, const std::u32string& t, size_t b, size_t e, float size) {
  float w = 0;
  for (size_t i = b; i < e; ++i) {
    w += f.Advance(t[i]) * size;
    if (i + 1 < e) w += f.Kerning(t[i], t[i + 1]) * size;
  }
  return w;
}

// Appends to `out` and only ever sets `fits` to false, so the caller passes an empty list and a
// true flag.
void BreakLines(const Font& f, const std::u32string& t, float size, float maxWidth, bool wrap, std::vector<Line>& out, bool& fits,
                bool* broke = nullptr) {
  size_t start = 0;
  // The comparison includes t.size(), so empty text gives one empty line and "a\n" gives two.
  while (start <= t.size()) {
    size_t nl = t.find(U'\n', start);
    size_t paraEnd = nl == std::u32string::npos ? t.size() : nl;
    if (!wrap) {
      // Unwrapped lines keep their trailing spaces, which count in the width.
      out.push_back({start, paraEnd, Width(f, t, start, paraEnd, size)});
    } else {
      size_t lineStart = start;
      while (true) {
        // Grow word by word while the line fits.
        size_t lineEnd = lineStart;
        size_t i = lineStart;
        while (i < paraEnd) {
          size_t wordEnd = i;
          while (wordEnd < paraEnd && t[wordEnd] == U' ') ++wordEnd;
          while (wordEnd < paraEnd && t[wordEnd] != U' ') ++wordEnd;
          // The first word is accepted whatever its width, to be cut below if needed. The small
          // tolerance absorbs rounding in the summed widths.
          if (Width(f, t, lineStart, wordEnd, size) <= maxWidth + 1e-3f || lineEnd == lineStart) {
            if (Width(f, t, lineStart, wordEnd, size) > maxWidth + 1e-3f) {
              // The first word alone is too wide: break it between letters (drawn, but no fit:
              // a word cut in two reads as two).
              fits = false;
              if (broke) *broke = true;
              // Starts one character in, so a line takes at least one even when that is too wide;
              // otherwise the outer loop would never advance.
              size_t k = lineStart + 1;
              while (k < wordEnd && Width(f, t, lineStart, k + 1, size) <= maxWidth + 1e-3f) ++k;
              lineEnd = k;
              i = k;
              break;
            }
            lineEnd = wordEnd;
            i = wordEnd;
          } else {
            break;
          }
        }
        size_t trimmed = lineEnd;
        while (trimmed > lineStart && t[trimmed - 1] == U' ') --trimmed;
        out.push_back({lineStart, trimmed, Width(f, t, lineStart, trimmed, size)});
        size_t next = lineEnd;
        while (next < paraEnd && t[next] == U' ') ++next;
        // Spaces at the end of a paragraph do not open another line.
        if (next >= paraEnd) break;
        lineStart = next;
      }
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  // Catches unwrapped lines, whose width was not checked above.
  for (const Line& l : out)
    if (l.width > maxWidth + 1e-3f) fits = false;
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, const std::u32string& text, const ui::Rect& rect, const TextSettings& s) {
  TextLayoutResult r;
  LayoutText(font, text, rect, s, r);
  return r;
}

void LayoutText(const Font& font, const std::u32string& text, const ui::Rect& rect, const TextSettings& s, TextLayoutResult& r) {
  // The glyph buffer is set aside while the rest returns to defaults, so repeated layouts into one
  // result reuse its allocation.
  r.glyphs.clear();
  std::vector<LaidGlyph> glyphs = std::move(r.glyphs);
  r = TextLayoutResult{};
  r.glyphs = std::move(glyphs);
  const float size = std::max(s.fontSize, 0.0f);
  const float lineH = font.lineHeight() * size * s.lineSpacing;
  thread_local std::vector<Line> lines, raw;
  lines.clear();
  raw.clear();
  bool broke = false;
  BreakLines(font, text, size, rect.width, s.wrap, lines, r.fits, &broke);
  // Unwrapped preferred size.
  {
    bool ignored = true;
    BreakLines(font, text, size, rect.width, false, raw, ignored);
    for (const Line& l : raw) r.preferredWidth = std::max(r.preferredWidth, l.width);
  }
  size_t shown = lines.size();
  if (s.truncate && lineH > 0) {
    // Rounds down to whole lines: a height of 50 with lines of 20 shows two, and a rectangle lower
    // than one line shows none.
    auto maxLines = static_cast<size_t>(std::max(0.0f, (rect.height + 1e-3f) / lineH));
    if (maxLines < shown) {
      shown = maxLines;
      r.fits = false;
      broke = true;  // lines given up
    }
  } else if (lineH * static_cast<float>(lines.size()) > rect.height + 1e-3f) {
    r.fits = false;
  }
  r.lineCount = static_cast<int>(shown);
  // Counts every line, including those truncated away, unlike lineCount.
  r.preferredHeight = lineH * static_cast<float>(lines.size());
  // Alignments run row by row from the top left, so 5 gives column 2 and row 1: right, middle.
  const int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  const float blockH = lineH * static_cast<float>(shown);
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockH * 0.5f : rect.yMin() + blockH;
  Vector2 lo{rect.xMax(), top}, hi{rect.xMin(), top};
  Vector2 inkLo{1e30f, 1e30f}, inkHi{-1e30f, -1e30f};
  for (size_t li = 0; li < shown; ++li) {
    const Line& l = lines[li];
    float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - l.width * 0.5f : rect.xMax() - l.width;
    float lineTop = top - lineH * static_cast<float>(li);
    // Half the line gap goes above the ascent. With ascent 0.9, gap 0.1, size 20 and spacing 1,
    // the baseline lies 19 below the line's top.
    float baseline = lineTop - (font.ascent() + font.lineGap() * 0.5f) * size * s.lineSpacing;
    lo = glm::min(lo, Vector2(x, lineTop - lineH));
    hi = glm::max(hi, Vector2(x + l.width, lineTop));
    float pen = x;
    for (size_t i = l.begin; i < l.end; ++i) {
      r.glyphs.push_back({text[i], {pen, baseline}});
      if (const ui::Rect g = font.InkBox(text[i]); g.width > 0 && g.height > 0) {
        const Vector2 a = Vector2(pen, baseline) + g.min() * size, b = Vector2(pen, baseline) + g.max() * size;
        inkLo = glm::min(inkLo, a);
        inkHi = glm::max(inkHi, b);
      }
      // Advances exactly as Width does, so the pen ends at the width used for aligning.
      pen += font.Advance(text[i]) * size;
      if (i + 1 < l.end) pen += font.Kerning(text[i], text[i + 1]) * size;
    }
  }
  if (shown == 0) {
    float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x : rect.xMax();
    r.bounds = {x, top, 0, 0};
  } else {
    r.bounds = ui::Rect::MinMax(lo, hi);
  }
  constexpr float kSlack = 0.5f;
  // The limits start inverted and stay so when no glyph had ink, as with only spaces.
  if (inkLo.x <= inkHi.x) {
    r.ink = ui::Rect::MinMax(inkLo, inkHi);
    r.inkFits = !broke && inkLo.x >= rect.xMin() - kSlack && inkLo.y >= rect.yMin() - kSlack && inkHi.x <= rect.xMax() + kSlack &&
                inkHi.y <= rect.yMax() + kSlack;
  } else {
    r.ink = {r.bounds.x, r.bounds.y, 0, 0};
    r.inkFits = !broke;
  }
}

float BestFitSize(const Font& font, const std::u32string& text, const ui::Rect& rect, TextSettings s, int minSize, int maxSize, bool byInk) {
  // Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10 to 40
  // it tries 25, then 33 if that fits. When nothing fits, the minimum is returned all the same.
  int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
  thread_local TextLayoutResult r;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    s.fontSize = static_cast<float>(mid);
    LayoutText(font, text, rect, s, r);
    if (byInk ? r.inkFits : r.fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(best);
}

}  // namespace engine
