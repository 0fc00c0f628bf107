// DibujarTextoJustificado through the layer's text-output records: what each line holds, where it
// is drawn and how it is justified, against a plain greedy layout measured with the same font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "gdi/TextLog.h"
#include "kernel/DebugOutput.h"
#include "screens/common/justified_text.h"
#include "win32/gdi.h"

namespace {

constexpr int X = 20;
constexpr int Y = 60;
constexpr int ALTO_FUENTE = 24;
constexpr COLORREF NEGRO = RGB(0, 0, 0);

const std::string SOBRE_ANCHO = "la ultima palabra es mas grande que el area asignada para el texto\r\n";
const std::string SOBRE_ALTO = "el texto es mas alto que el area asignada\r\n";
const std::string SIN_FIN = "text muy largo o no NULL-TERMINATED\r\n";

class JustifiedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::HeadlessBackend::install({800, 600}, 32);
    m_dc = CreateCompatibleDC(nullptr);
    m_font = CreateFont(ALTO_FUENTE, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "");
    plat::set_text_observer([this](const plat::TextRecord& r) {
      if (r.dc == m_dc) m_lines.push_back(r);
    });
    plat::clear_debug_output_log();
  }
  void TearDown() override {
    plat::set_text_observer({});
    DeleteObject(m_font);
    DeleteDC(m_dc);
  }

  void Draw(const char* text, int width, int height = 190) {
    m_lines.clear();
    DibujarTextoJustificado(m_dc, text, "", 400, ALTO_FUENTE, NEGRO, false, 0, 0, X, Y, width, height);
  }

  // Measured with the routine's own font, outside its call (no justification set).
  SIZE Extent(const std::string& s) {
    HGDIOBJ old = SelectObject(m_dc, m_font);
    SIZE size{};
    GetTextExtentPoint32(m_dc, s.c_str(), static_cast<int>(s.size()), &size);
    SelectObject(m_dc, old);
    return size;
  }
  int Width(const std::string& s) { return Extent(s).cx; }
  int LineHeight() { return Extent("Ag").cy; }
  int EmptyLine() { return Extent(" ").cy; }

  static std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < s.size()) {
      std::size_t end = s.find(' ', start);
      if (end == std::string::npos) end = s.size();
      words.push_back(s.substr(start, end - start));
      start = end + 1;
    }
    return words;
  }

  struct Line {
    std::string text;
    int words;
  };
  // Greedy filling: a word joins the line while the line with it stays narrower than `width`.
  std::vector<Line> Greedy(const std::string& paragraph, int width) {
    std::vector<Line> lines;
    for (const std::string& w : Words(paragraph)) {
      if (!lines.empty() && Width(lines.back().text + " " + w) < width) {
        lines.back().text += " " + w;
        ++lines.back().words;
      } else {
        lines.push_back({w, 1});
      }
    }
    return lines;
  }

  static std::string Log() { return plat::debug_output_log(); }

  HDC m_dc = nullptr;
  HFONT m_font = nullptr;
  std::vector<plat::TextRecord> m_lines;
};

const char* const PARRAFO =
    "Write the name you want to give this box and confirm it with the button below, or cancel to keep "
    "the name it has now";

TEST_F(JustifiedTextTest, FillsLinesGreedilyAndJustifiesTheFullLines) {
  for (int width : {460, 300, 180}) {
    SCOPED_TRACE(width);
    const std::vector<Line> expected = Greedy(PARRAFO, width);
    ASSERT_GE(expected.size(), 2u);
    Draw(PARRAFO, width, 1000);
    ASSERT_EQ(m_lines.size(), expected.size());
    int y = Y;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const plat::TextRecord& r = m_lines[i];
      EXPECT_EQ(r.text, expected[i].text);
      EXPECT_EQ(r.x, X);
      EXPECT_EQ(r.y, y);
      EXPECT_EQ(r.face, "");
      EXPECT_EQ(r.height, ALTO_FUENTE);
      EXPECT_EQ(r.weight, 400);
      EXPECT_EQ(r.bk_mode, TRANSPARENT);
      if (i + 1 < expected.size() && expected[i].words >= 3) {
        // The count is the measuring steps: the line's words and the one that did not fit.
        EXPECT_EQ(r.justify_extra, width - Width(r.text));
        EXPECT_EQ(r.justify_count, expected[i].words + 1);
        EXPECT_GT(r.width, Width(r.text));
        EXPECT_LE(r.width, width);
      } else {
        EXPECT_EQ(r.justify_extra, 0);
        EXPECT_EQ(r.justify_count, 0);
      }
      y += LineHeight();
    }
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(JustifiedTextTest, TwoLinesExactly) {
  const std::string first = "Do you want to use";
  const std::string second = "this picture";
  // Just too narrow for the first line's next word.
  const int width = Width(first + " this");
  Draw((first + " " + second).c_str(), width);
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0].text, first);
  EXPECT_EQ(m_lines[0].justify_extra, width - Width(first));
  EXPECT_EQ(m_lines[0].justify_count, 6);  // five words and the one that did not fit
  EXPECT_GT(m_lines[0].width, Width(first));
  EXPECT_EQ(m_lines[1].text, second);
  EXPECT_EQ(m_lines[1].width, Width(second));
  EXPECT_EQ(m_lines[1].justify_count, 0);
}

TEST_F(JustifiedTextTest, LineFeeds) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::vector<int> empty_lines_before;  // empty-line heights above each line, beyond the lines
  };
  const Case cases[] = {
      {"\n\nWrite the new name", {"Write the new name"}, {2}},
      {"\nOne", {"One"}, {1}},
      {"One\nTwo", {"One", "Two"}, {0, 0}},
      {"One\n\nTwo", {"One", "Two"}, {0, 1}},
      {"One two   \nThree", {"One two   ", "Three"}, {0, 0}},
      {"\n\n", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    Draw(c.text, 460);
    ASSERT_EQ(m_lines.size(), c.lines.size());
    int y = Y;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      y += c.empty_lines_before[i] * EmptyLine();
      EXPECT_EQ(m_lines[i].text, c.lines[i]);
      EXPECT_EQ(m_lines[i].y, y);
      y += LineHeight();
    }
  }
  EXPECT_EQ(Log(), "");
}

// Only a full line inside a paragraph is stretched: a paragraph's last line (before a line feed or
// at the end) keeps its natural spacing, and so does a line of one or two words, whose gaps would
// be wide (long German words).
TEST_F(JustifiedTextTest, AParagraphsLastLineAndALineOfOneOrTwoWordsAreNotStretched) {
  const std::string two = "Donaudampfschifffahrt Kapitaensmuetze";
  const std::string three = "Ein sehr kurzer";
  struct Case {
    std::string text;
    int width;
    std::vector<bool> stretched;  // each line drawn
  };
  const Case cases[] = {
      {"One two three four\nFive", Width("One two three four") + 5, {false, false}},
      {"One two three\nFour five six seven", 460, {false, false}},
      {two + " und", Width(two) + 5, {false, false}},
      {three + " Satz", Width(three) + 5, {true, false}},
      {three + " Satz\n" + three + " Satz", Width(three) + 5, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Draw(c.text.c_str(), c.width, 1000);
    std::vector<bool> stretched;
    for (const plat::TextRecord& r : m_lines) {
      stretched.push_back(r.justify_count != 0);
      if (r.justify_count != 0) {
        EXPECT_EQ(r.justify_extra, c.width - Width(r.text));
      }
    }
    EXPECT_EQ(stretched, c.stretched);
  }
  // A word cut in pieces is one word on each line: none is stretched.
  Draw("Donaudampfschifffahrtskapitaen ab", Width("Donaudampf"), 1000);
  ASSERT_GE(m_lines.size(), 3u);
  for (const plat::TextRecord& r : m_lines) EXPECT_EQ(r.justify_count, 0) << r.text;
}

TEST_F(JustifiedTextTest, AWordWiderThanTheAreaIsCutAndEveryLetterDrawn) {
  const std::string palabra = "Supercalifragilisticexpialidocious";
  struct Case {
    std::string text;
    int width;
    bool reported;  // only a word followed by a space is reported
  };
  const Case cases[] = {
      {palabra + " is long", Width("Supercal"), true},
      {palabra, Width("Supercal"), false},
      {"ab " + palabra + " cd", Width("ab Super"), true},
      {palabra + " x", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    plat::clear_debug_output_log();
    Draw(c.text.c_str(), c.width, 100000);
    ASSERT_FALSE(m_lines.empty());
    std::string joined;
    for (const plat::TextRecord& r : m_lines) {
      if (r.text.size() > 1) {
        EXPECT_LT(Width(r.text), c.width) << r.text;
      }
      joined += r.text;
    }
    std::string letters = c.text;
    std::erase(letters, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, letters);
    EXPECT_EQ(Log().find(SOBRE_ANCHO) != std::string::npos, c.reported) << Log();
  }
}

TEST_F(JustifiedTextTest, ATallTextIsReportedAndDrawnBeyondTheArea) {
  const std::vector<Line> expected = Greedy(PARRAFO, 180);
  ASSERT_GE(expected.size(), 4u);
  // Room for two lines: each line after them is reported.
  Draw(PARRAFO, 180, 2 * LineHeight());
  EXPECT_EQ(m_lines.size(), expected.size());
  std::string reports;
  for (std::size_t i = 2; i < expected.size(); ++i) reports += SOBRE_ALTO;
  EXPECT_EQ(Log(), reports);
  EXPECT_EQ(m_lines.back().y, Y + static_cast<int>(expected.size() - 1) * LineHeight());
}

TEST_F(JustifiedTextTest, AnEndlessLineIsReported) {
  const std::string largo(1500, 'x');
  Draw(largo.c_str(), 100000, 100000);
  EXPECT_NE(Log().find(SIN_FIN), std::string::npos);
  std::string joined;
  for (const plat::TextRecord& r : m_lines) joined += r.text;
  EXPECT_EQ(joined, largo);
}

TEST_F(JustifiedTextTest, ShadowFirstThenTheText) {
  m_lines.clear();
  DibujarTextoJustificado(m_dc, "Puma", "", 700, 19, RGB(255, 255, 255), true, RGB(1, 2, 3), 2, X, Y, 700, 300);
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0].color, RGB(1, 2, 3));
  EXPECT_EQ(m_lines[0].x, X + 2);
  EXPECT_EQ(m_lines[0].y, Y + 2);
  EXPECT_EQ(m_lines[1].color, RGB(255, 255, 255));
  EXPECT_EQ(m_lines[1].x, X);
  EXPECT_EQ(m_lines[1].y, Y);
  EXPECT_EQ(m_lines[1].weight, 700);
}

TEST_F(JustifiedTextTest, BrokenPreconditionsReportEmptyAndDrawNothing) {
  struct Case {
    const char* what;
    bool null_dc, null_face;
    int height, width, area_height;
    bool shadow;
    int offset;
  };
  const Case cases[] = {
      {"no dc", true, false, 24, 460, 190, false, 0},
      {"no face", false, true, 24, 460, 190, false, 0},
      {"font height 0", false, false, 0, 460, 190, false, 0},
      {"width 0", false, false, 24, 0, 190, false, 0},
      {"height 0", false, false, 24, 460, 0, false, 0},
      {"shadow without offset", false, false, 24, 460, 190, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::clear_debug_output_log();
    m_lines.clear();
    DibujarTextoJustificado(c.null_dc ? nullptr : m_dc, "Text", c.null_face ? nullptr : "", 400, c.height, NEGRO,
                            c.shadow, NEGRO, c.offset, X, Y, c.width, c.area_height);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(Log(), "\r\n");
  }
}

TEST_F(JustifiedTextTest, LeavesTheDcAsItWas) {
  HGDIOBJ font = GetCurrentObject(m_dc, OBJ_FONT);
  SIZE before{};
  GetTextExtentPoint32(m_dc, "a b c", 5, &before);
  Draw(PARRAFO, 180);
  EXPECT_EQ(GetCurrentObject(m_dc, OBJ_FONT), font);
  SIZE after{};
  GetTextExtentPoint32(m_dc, "a b c", 5, &after);
  EXPECT_EQ(after.cx, before.cx) << "justification left set";
}

}  // namespace
