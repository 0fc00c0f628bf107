/*
 * Measures and draws single-byte text with the DC's font. Both paths share layout(), so a measured
 * width matches the drawn one unless the caller passes its own advances. Drawing lays the string
 * out, reports it to the observer, resolves the alignment to a top-left corner, moves the current
 * position, and then paints backgrounds before glyphs.
 */
#include "gdi/TextPainter.h"

#include <cstring>
#include <vector>

#include "gdi/Font.h"
#include "gdi/TextLog.h"

namespace plat {
namespace {

constexpr unsigned char BREAK_CHAR = ' ';

// The justification share of each break character of one call, in order.
class Justifier {
 public:
  explicit Justifier(const DcAttributes& a) {
    if (a.justify_count <= 0 || a.justify_extra == 0) return;
    // Division truncates toward zero and the remainder takes the sign of the extra. An extra of 7
    // over 3 breaks gives 3, 2, 2; an extra of -7 gives -3, -2, -2.
    m_base = a.justify_extra / a.justify_count;
    m_left_over = a.justify_extra % a.justify_count;
  }
  // Breaks beyond justify_count still get the base share, so the count should match the breaks in
  // the string.
  int next() {
    int extra = m_base;
    if (m_left_over > 0) ++extra, --m_left_over;
    if (m_left_over < 0) --extra, ++m_left_over;
    return extra;
  }

 private:
  int m_base = 0;
  int m_left_over = 0;
};

// Pen positions of each character and the total advance.
std::vector<int> layout(DeviceContext& dc, const unsigned char* text, int length, const INT* dx, int& total) {
  FontFace& face = dc.font().face();
  Justifier justify(dc.attributes());
  std::vector<int> positions(static_cast<std::size_t>(length));
  int pen = 0;
  for (int i = 0; i < length; ++i) {
    positions[static_cast<std::size_t>(i)] = pen;
    // Caller advances replace the font's, but break characters get their justification share
    // either way.
    pen += dx ? dx[i] : face.glyph(text[i]).advance;
    if (text[i] == BREAK_CHAR) pen += justify.next();
  }
  total = pen;
  return positions;
}

}  // namespace

SIZE text_extent(DeviceContext& dc, const char* text, int length) {
  int total = 0;
  layout(dc, reinterpret_cast<const unsigned char*>(text), length, nullptr, total);
  return {total, dc.font().face().metrics().height};
}

void text_out(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const char* text, int length,
              const INT* dx) {
  DcAttributes& a = dc.attributes();
  FontFace& face = dc.font().face();
  const FontMetrics& m = face.metrics();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int total = 0;
  std::vector<int> positions = layout(dc, bytes, length, dx, total);

  // Reported before alignment and before the target is looked up, so the record has the point as
  // given and is sent even when there is no surface to draw on.
  if (text_observed()) {
    const LOGFONT& lf = dc.font().logfont();
    TextRecord record;
    record.dc = dc.handle();
    // The name may fill its array without a terminator, so the length is bounded.
    record.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    record.height = lf.lfHeight;
    record.weight = lf.lfWeight;
    record.color = a.text_color;
    record.bk_mode = a.bk_mode;
    record.x = x;
    record.y = y;
    record.text.assign(text, static_cast<std::size_t>(length));
    record.justify_extra = a.justify_extra;
    record.justify_count = a.justify_count;
    record.width = total;
    notify_text(record);
  }

  bool update_cp = a.text_align & TA_UPDATECP;
  if (update_cp) x = a.position.x, y = a.position.y;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value must be compared whole, not tested
  // bit by bit. TA_BASELINE and TA_BOTTOM are related in the same way.
  UINT horizontal = a.text_align & TA_CENTER;
  if (horizontal == TA_RIGHT)
    x -= total;
  else if (horizontal == TA_CENTER)
    x -= total / 2;
  UINT vertical = a.text_align & TA_BASELINE;
  if (vertical == TA_BASELINE)
    y -= m.ascent;
  else if (vertical == TA_BOTTOM)
    y -= m.height;
  // x is already the left edge here. A 30-pixel string at 100 leaves the position at 130 when
  // left-aligned and at 70 when right-aligned; centred text doesn't move it.
  if (update_cp && horizontal == TA_LEFT)
    a.position.x = x + total;
  else if (update_cp && horizontal == TA_RIGHT)
    a.position.x = x;

  DrawTarget target = dc.target();
  if (!target.surface) return;
  Rect limit_rect = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : Rect{};
  // The rectangle limits drawing only with ETO_CLIPPED; otherwise it serves at most as a
  // background.
  const Rect* limit = rect && (options & ETO_CLIPPED) ? &limit_rect : nullptr;
  std::uint32_t background = rgb_of(a.bk_color);
  if (rect && (options & ETO_OPAQUE)) fill_region(target, Region(limit_rect), background, R2_COPYPEN);
  // Separate from ETO_OPAQUE: this fills the string's own cell, even where it reaches outside an
  // unclipped rectangle.
  if (a.bk_mode == OPAQUE) {
    Region cell(Rect::from_size(x, y, total, m.height));
    if (limit) cell.intersect(*limit);
    fill_region(target, cell, background, R2_COPYPEN);
  }
  std::uint32_t color = rgb_of(a.text_color);
  int baseline = y + m.ascent;
  for (int i = 0; i < length; ++i) {
    const Glyph& g = face.glyph(bytes[i]);
    // Glyphs without pixels, such as blanks, need no drawing; their advance is already in the
    // positions.
    if (g.coverage.empty()) continue;
    draw_coverage(target, x + positions[static_cast<std::size_t>(i)] + g.left, baseline - g.top, g.coverage.data(),
                  g.width, g.width, g.rows, color, limit);
  }
}

TEXTMETRIC text_metrics(DeviceContext& dc) {
  FontFace& face = dc.font().face();
  const FontMetrics& m = face.metrics();
  TEXTMETRIC tm{};
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internal_leading;
  tm.tmExternalLeading = m.external_leading;
  tm.tmAveCharWidth = m.average_width;
  tm.tmMaxCharWidth = m.max_width;
  tm.tmWeight = m.weight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = BREAK_CHAR;
  tm.tmItalic = m.italic ? 1 : 0;
  // Variable pitch (the bit means "not fixed"), outline font.
  tm.tmPitchAndFamily = 0x01 | 0x04 | FF_SWISS;
  // The character set is the one in the font's LOGFONT, not one taken from the face's metrics.
  tm.tmCharSet = dc.font().logfont().lfCharSet;
  return tm;
}

}  // namespace plat
