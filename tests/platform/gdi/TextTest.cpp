/*
 * Checks text output by measuring it: strings are drawn on a white canvas, and the bounding box
 * and number of changed pixels are compared with the extents and metrics that GDI reports.
 * TextCanvas selects one font for its lifetime, and ink() scans the canvas afterwards. Most checks
 * compare two measurements rather than fixed pixel values, so they do not depend on which font is
 * installed. Alignment, colours and justification stay set in the device context, so a test that
 * draws twice clears the canvas and resets what it changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "GdiTestSupport.h"
#include "gdi/TextLog.h"

using namespace gdi_test;

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

struct Ink {
  // The starting values lose against the first pixel found. On a blank canvas they remain, so the
  // box means something only when pixels is above 0.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
  int pixels = 0;
};

// Anything that is not pure white counts, including the pale edges of smoothed letters and an
// opaque background.
Ink ink(const Canvas& c) {
  Ink r;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) != WHITE) {
        r.left = std::min(r.left, x), r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
        ++r.pixels;
      }
  return r;
}

// A white canvas with a font selected, transparent black text.
class TextCanvas : public Canvas {
 public:
  TextCanvas(int height, int weight, const char* face = "", int w = 320, int h = 80) : Canvas(w, h) {
    m_font = CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    m_old = SelectObject(dc(), m_font);
    SetBkMode(dc(), TRANSPARENT);
    fill(WHITE);
  }
  // This runs before Canvas is destroyed, so the device context still exists. The old font goes
  // back first, because a font should not be deleted while it is selected.
  ~TextCanvas() {
    SelectObject(dc(), m_old);
    DeleteObject(m_font);
  }
  // The length is passed explicitly, so the string needs no terminator and may be empty.
  SIZE extent(const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32(dc(), s.data(), static_cast<int>(s.size()), &size);
    return size;
  }
  void draw(int x, int y, const std::string& s) { TextOut(dc(), x, y, s.data(), static_cast<int>(s.size())); }
  TEXTMETRIC metrics() {
    TEXTMETRIC tm{};
    GetTextMetrics(dc(), &tm);
    return tm;
  }

 private:
  HFONT m_font;
  HGDIOBJ m_old;
};

}  // namespace

// A positive height is that of the full cell, internal leading included. A negative one is the
// character height, which is the cell less the leading; so -20 must give a cell taller than 20.
TEST(TextTest, PositiveHeightIsTheCellAndNegativeTheCharacter) {
  for (int height : {10, 18, 20, 24, 35}) {
    TextCanvas t(height, FW_NORMAL);
    TEXTMETRIC tm = t.metrics();
    EXPECT_EQ(tm.tmHeight, height);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, height);
    EXPECT_GE(tm.tmInternalLeading, 0);
    EXPECT_EQ(t.extent("Ag").cy, height);
  }
  TextCanvas em(-20, FW_NORMAL);
  TEXTMETRIC tm = em.metrics();
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_GT(tm.tmHeight, 20);
}

TEST(TextTest, ExtentIsTheSumOfAdvancesWithoutKerning) {
  TextCanvas t(24, FW_NORMAL);
  // A and V are a classic kerning pair: with kerning the two together would be narrower than the
  // sum of their advances.
  EXPECT_EQ(t.extent("AV").cx, t.extent("A").cx + t.extent("V").cx);
  EXPECT_EQ(t.extent("Wo ld").cx, t.extent("Wo").cx + t.extent(" ").cx + t.extent("ld").cx);
  EXPECT_EQ(t.extent("").cx, 0);
  EXPECT_GT(t.extent(" ").cx, 0);
}

TEST(TextTest, InkLiesInsideTheCellAtTheReferencePoint) {
  TextCanvas t(24, FW_NORMAL);
  SIZE size = t.extent("Hello");
  t.draw(10, 20, "Hello");
  // The first drawing sets the measure for the next ones: moving from (10, 20) to (17, 23) must
  // shift the box by 7 and 3 and keep the pixel count.
  Ink first = ink(t);
  ASSERT_GT(first.pixels, 0);
  EXPECT_GE(first.left, 10);
  EXPECT_LE(first.right, 10 + size.cx);
  EXPECT_GE(first.top, 20);
  EXPECT_LE(first.bottom, 20 + size.cy);
  // The cell's top-left is the reference point: moving it moves the ink exactly.
  t.fill(WHITE);
  t.draw(17, 23, "Hello");
  Ink moved = ink(t);
  EXPECT_EQ(moved.left, first.left + 7);
  EXPECT_EQ(moved.top, first.top + 3);
  EXPECT_EQ(moved.pixels, first.pixels);
  // Baseline alignment puts the ascent above the reference point.
  t.fill(WHITE);
  SetTextAlign(t.dc(), TA_BASELINE);
  // With baseline alignment y names the baseline, so adding the ascent brings the top of the cell
  // back to 23 and the ink to where it was.
  t.draw(17, 23 + t.metrics().tmAscent, "Hello");
  EXPECT_EQ(ink(t).top, moved.top);
  SetTextAlign(t.dc(), TA_TOP);
}

TEST(TextTest, JustificationSpreadsExtraOverBreakCharacters) {
  TextCanvas t(20, FW_NORMAL);
  // Both widths are taken before justification is set, because the extent includes the extra from
  // then on.
  int plain = t.extent("a b c d").cx;
  int one = t.extent("a b").cx;
  SetTextJustification(t.dc(), 7, 3);
  EXPECT_EQ(t.extent("a b c d").cx, plain + 7);
  EXPECT_EQ(t.extent("a b").cx, one + 3);  // 7 / 3 each, and the first break gets the remainder
  // A count unlike the string's spaces: 10 over 4 is 3, 3, 2, 2.
  SetTextJustification(t.dc(), 10, 4);
  // The string has three spaces, so it uses three of the four shares: 3 + 3 + 2 = 8.
  EXPECT_EQ(t.extent("a b c d").cx, plain + 8);
  // Drawing follows the same layout: the last letter moves by the extra.
  t.draw(0, 0, "a b");
  Ink justified = ink(t);
  SetTextJustification(t.dc(), 0, 0);
  EXPECT_EQ(t.extent("a b c d").cx, plain);
  t.fill(WHITE);
  t.draw(0, 0, "a b");
  // Only the space before the last letter has grown, by the 10 over 4 share of 3, so the right
  // edge differs by 3.
  EXPECT_EQ(justified.right, ink(t).right + 3);
}

TEST(TextTest, OpaqueModeFillsTheCellWithTheBackground) {
  TextCanvas t(20, FW_NORMAL);
  SetBkMode(t.dc(), OPAQUE);
  SetBkColor(t.dc(), RGB(0, 0, 255));
  SetTextColor(t.dc(), RGB(255, 0, 0));
  SIZE size = t.extent("Hi there");
  t.draw(5, 5, "Hi there");
  // The corners of the cell show pure background, and the column at 5 + size.cx is still white,
  // since the cell's right edge is exclusive.
  EXPECT_EQ(t.at(5, 5), 0x0000FFu);
  EXPECT_EQ(t.at(5 + size.cx - 1, 5 + size.cy - 1), 0x0000FFu);
  EXPECT_EQ(t.at(5 + size.cx, 5), WHITE);
  EXPECT_GT(t.count(0xFF0000), 0);
  // ExtTextOut clipped to a rectangle leaves everything outside it.
  t.fill(WHITE);
  // ETO_OPAQUE fills the rectangle with the background colour and ETO_CLIPPED cuts the text to it.
  // The blue fill counts as ink, so the box must run exactly from 5 to 15 although the text is
  // wider.
  RECT r{5, 5, 15, 40};
  ExtTextOut(t.dc(), 5, 5, ETO_CLIPPED | ETO_OPAQUE, &r, "Hi there", 8, nullptr);
  Ink limited = ink(t);
  EXPECT_EQ(limited.left, 5);
  EXPECT_EQ(limited.right, 15);
}

TEST(TextTest, FacesResolveThroughFontconfig) {
  char face[LF_FACESIZE] = {};
  TextCanvas arial(20, FW_NORMAL, "Arial");
  ASSERT_GT(GetTextFace(arial.dc(), sizeof face, face), 0);
  std::string arial_face = face;
  EXPECT_TRUE(arial_face.find("Arial") != std::string::npos || arial_face.find("Liberation Sans") != std::string::npos)
      << arial_face;
  TextCanvas fallback(20, FW_NORMAL, "");
  TextCanvas dialog(20, FW_NORMAL, "MS Sans Serif");
  GetTextFace(fallback.dc(), sizeof face, face);
  // The name is copied because the next GetTextFace overwrites the buffer. An empty face name and
  // MS Sans Serif must both end at the same default font.
  std::string default_face = face;
  EXPECT_FALSE(default_face.empty());
  GetTextFace(dialog.dc(), sizeof face, face);
  EXPECT_EQ(default_face, face);
}

TEST(TextTest, BoldInksMoreAndWindows1252Renders) {
  // The two differ in weight alone, so more ink can only come from bolder strokes.
  TextCanvas regular(24, FW_NORMAL), bold(24, FW_BOLD);
  regular.draw(0, 0, "Velmora");
  bold.draw(0, 0, "Velmora");
  EXPECT_GT(ink(bold).pixels, ink(regular).pixels);
  EXPECT_EQ(bold.metrics().tmHeight, 24);

  TextCanvas t(24, FW_NORMAL);
  t.draw(0, 0, "\xE9\xBF\x80");  // é ¿ €
  EXPECT_GT(ink(t).pixels, 0);
  EXPECT_GT(t.extent("\x80").cx, 0);
  // The same text lays out and draws the same every time.
  auto first = t.pixels();
  // The canvas is cleared first, as drawing over the old text would blend the smoothed edges twice
  // and change the pixels.
  t.fill(WHITE);
  t.draw(0, 0, "\xE9\xBF\x80");
  EXPECT_EQ(t.pixels(), first);
}

TEST(TextTest, TextOutputsAreRecordedForLayoutChecks) {
  std::vector<plat::TextRecord> records;
  // The observer holds a reference to records, so it has to be removed before the vector goes out
  // of scope. The removal below also proves that later output is no longer reported.
  plat::set_text_observer([&](const plat::TextRecord& r) { records.push_back(r); });
  TextCanvas t(24, FW_BOLD, "Arial");
  SetTextColor(t.dc(), RGB(1, 2, 3));
  SetTextJustification(t.dc(), 6, 2);
  int justified = t.extent("one two").cx;
  t.draw(20, 60, "one two");
  plat::set_text_observer(nullptr);
  t.draw(0, 0, "not recorded");
  ASSERT_EQ(records.size(), 1u);
  const plat::TextRecord& r = records[0];
  EXPECT_EQ(r.dc, t.dc());
  EXPECT_EQ(r.face, "Arial");
  EXPECT_EQ(r.height, 24);
  EXPECT_EQ(r.weight, FW_BOLD);
  EXPECT_EQ(r.color, RGB(1, 2, 3));
  EXPECT_EQ(r.bk_mode, TRANSPARENT);
  EXPECT_EQ(r.x, 20);
  EXPECT_EQ(r.y, 60);
  EXPECT_EQ(r.text, "one two");
  // The record holds the justification as it was set, 6 over 2, though this text has one space and
  // is widened by 3 only. Its width includes that extra and equals the measured extent.
  EXPECT_EQ(r.justify_extra, 6);
  EXPECT_EQ(r.justify_count, 2);
  EXPECT_EQ(r.width, justified);
}
