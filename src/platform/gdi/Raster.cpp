/*
 * Moves and combines pixels on a surface for block transfers, stretches, fills, points and text.
 * Each drawing routine shifts DC coordinates by the target's origin, limits the work to the clip,
 * writes pixels, and reports the changed bounds if the target is on the screen. Colours are
 * encoded once into the destination's stored form, and RowConverter brings source pixels into that
 * form before a raster operation sees them. Row loops need pixels of at least a byte; smaller
 * formats and the reference path go pixel by pixel through the same truth tables.
 */
#include "gdi/Raster.h"

#include <cstring>
#include <memory>
#include <vector>

#include "gdi/RowConverter.h"
#include "gdi/Screen.h"

namespace plat {
namespace {

std::uint8_t rop_code(DWORD rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }

// A ternary operation's code is its truth table, indexed by pattern (4), source (2), destination (1).
std::uint32_t apply_rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // These cases are shortcuts that must agree with the general loop below. For 0x88, bits 3 and 7
  // are set, giving (~p & s & d) | (p & s & d), which is s & d.
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return ~0u;
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0x66: return s ^ d;
    case 0xEE: return s | d;
    case 0x33: return ~s;
    case 0x55: return ~d;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    default: break;
  }
  std::uint32_t out = 0;
  // Each set bit k of the code adds the positions where p, s and d spell k in binary, so 32 bit
  // positions are evaluated at once.
  for (int k = 0; k < 8; ++k) {
    if (!((code >> k) & 1)) continue;
    out |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return out;
}

// A binary operation R2_x has the truth table x - 1, indexed by pen (2) and destination (1).
std::uint32_t apply_rop2(int mode, std::uint32_t p, std::uint32_t d) {
  // R2_COPYPEN is 13, so the table is 12, binary 1100: entries 2 and 3 give (p & ~d) | (p & d),
  // which is p.
  int table = (mode - 1) & 15;
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    if (!((table >> k) & 1)) continue;
    out |= ((k & 2) ? p : ~p) & ((k & 1) ? d : ~d);
  }
  return out;
}

std::uint32_t value_mask(PixelFormat format) {
  int bits = bits_per_pixel(format);
  // Shifting a 32-bit value by 32 is undefined, so full-width pixels get their mask directly. The
  // mask is needed because inversions also set bits above a narrower pixel's width.
  return bits == 32 ? ~0u : (1u << bits) - 1;
}

std::uint8_t* pixel_at(Surface& s, int x, int y) {
  return s.row(y) + static_cast<std::ptrdiff_t>(x) * bytes_per_pixel(s.format());
}

void fill_row(PixelFormat format, std::uint8_t* out, int count, std::uint32_t raw) {
  // The copies take the first bytes of `raw` in memory, which are its low bytes on a little-endian
  // host.
  switch (bytes_per_pixel(format)) {
    case 1: std::memset(out, static_cast<int>(raw & 0xFF), static_cast<std::size_t>(count)); return;
    case 2:
      for (int i = 0; i < count; ++i) std::memcpy(out + 2 * i, &raw, 2);
      return;
    case 3:
      for (int i = 0; i < count; ++i) std::memcpy(out + 3 * i, &raw, 3);
      return;
    default:
      for (int i = 0; i < count; ++i) std::memcpy(out + 4 * i, &raw, 4);
      return;
  }
}

// d = op(p, s, d) over the bytes of a row: bitwise operations on packed values are the operations on
// the values, so the row loop needs no unpacking.
void combine_row(std::uint8_t code, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t bytes) {
  std::size_t i = 0;
  // Words may straddle pixels, since no bit affects its neighbour. A row of five 3-byte pixels is
  // 15 bytes: three words, then three single bytes whose surplus high bits the cast drops.
  for (; i + 4 <= bytes; i += 4) {
    std::uint32_t dv, sv, pv;
    std::memcpy(&dv, d + i, 4);
    std::memcpy(&sv, s + i, 4);
    std::memcpy(&pv, p + i, 4);
    dv = apply_rop3(code, pv, sv, dv);
    std::memcpy(d + i, &dv, 4);
  }
  for (; i < bytes; ++i) d[i] = static_cast<std::uint8_t>(apply_rop3(code, p[i], s[i], d[i]));
}

void damage(const DrawTarget& dst, const Region& area) {
  // One bounding box is reported, so a clip made of several rectangles may damage untouched pixels
  // between them. `area` must already be in surface coordinates.
  if (dst.on_screen && !area.is_empty()) damage_screen(area.bounds());
}

// Below 8 bits several pixels share a byte, so a byte pointer cannot address one of them and the
// row loops do not apply.
bool byte_sized(const Surface& s) { return bits_per_pixel(s.format()) >= 8; }

// A row of the pattern colour in the destination format, for the combining loops.
std::vector<std::uint8_t> pattern_row(PixelFormat format, std::uint32_t raw, int count) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes_per_pixel(format)));
  fill_row(format, row.data(), count, raw);
  return row;
}

// Destination pixel i of a stretched run of `dst_len` takes source pixel map(i): the one under its
// centre, counted from the far end when mirrored.
int axis_source(int i, int dst_len, int src_start, int src_len, bool mirror) {
  // Doubling both sides keeps the half-pixel centre in integers, and the long long product avoids
  // overflow. Stretching 2 pixels onto 4 gives k = 0, 0, 1, 1, or 1, 1, 0, 0 when mirrored. With i
  // inside the run, k stays within 0 to src_len - 1.
  int k = static_cast<int>((2ll * i + 1) * src_len / (2ll * dst_len));
  return src_start + (mirror ? src_len - 1 - k : k);
}

// A copy of part of a surface, for transfers whose source and destination overlap.
std::unique_ptr<Surface> copy_of(const Surface& s, const Rect& area) {
  auto copy = std::make_unique<Surface>(area.width(), area.height(), s.format());
  // The colour table goes along, so the copied raw values keep their meaning when converted.
  // `area` must lie within the surface, as the rows are read without a bounds check.
  copy->colors() = s.colors();
  for (int y = 0; y < area.height(); ++y) {
    if (byte_sized(s)) {
      int bpp = bytes_per_pixel(s.format());
      std::memcpy(copy->row(y), s.row(area.top + y) + static_cast<std::ptrdiff_t>(area.left) * bpp,
                  static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(bpp));
      continue;
    }
    for (int x = 0; x < area.width(); ++x) copy->set_pixel_raw(x, y, s.pixel_raw(area.left + x, area.top + y));
  }
  return copy;
}

}  // namespace

bool rop_uses_source(DWORD rop) {
  std::uint8_t c = rop_code(rop);
  // Compares table entries that differ only in the source bit; 0x33 selects those where it is
  // clear. For 0xCC the result is 0x33, so the source matters; for 0xF0 it is 0.
  return ((c >> 2) ^ c) & 0x33;
}

bool rop_uses_pattern(DWORD rop) {
  std::uint8_t c = rop_code(rop);
  // The same test for the pattern bit, comparing entries 0 to 3 with 4 to 7: 0x5A leaves 0x0F,
  // while 0x66 leaves 0.
  return ((c >> 4) ^ c) & 0x0F;
}

void bit_blt(DrawTarget& dst, const Rect& dst_rect, const Surface* source, Point src_pos, DWORD rop,
             std::optional<std::uint32_t> pattern, RasterPath path) {
  if (!dst.surface || dst_rect.is_empty()) return;
  Surface& d = *dst.surface;
  std::uint8_t code = rop_code(rop);
  bool needs_source = rop_uses_source(rop);
  if (rop_uses_pattern(rop) && !pattern) return;
  if (needs_source && !source) return;

  Rect r = dst_rect.translated(dst.origin.x, dst.origin.y);
  Point s = src_pos;
  if (needs_source) {
    Rect wanted = Rect::from_size(s.x, s.y, r.width(), r.height());
    Rect available = wanted.intersected({0, 0, source->width(), source->height()});
    if (available.is_empty()) return;
    // Whatever is cut from the source is cut from the same side of the destination. With s.x = -3,
    // a width of 10 and a source 8 wide, columns 0 to 6 remain and the destination starts 3 pixels
    // further right.
    r = Rect::from_size(r.left + available.left - s.x, r.top + available.top - s.y, available.width(),
                        available.height());
    s = {available.left, available.top};
  }
  Region area = dst.clip.intersected(r);
  if (area.is_empty()) return;

  // Overlapping transfers within one surface read a copy of the source.
  std::unique_ptr<Surface> copy;
  // This applies to the same surface even when the areas are apart. The copy holds just the
  // trimmed source rectangle, so the source position restarts at (0, 0).
  if (needs_source && source == &d) {
    copy = copy_of(d, Rect::from_size(s.x, s.y, r.width(), r.height()));
    source = copy.get();
    s = {0, 0};
  }

  // The converter needs some source surface to be built with; when the operation ignores the
  // source, the destination stands in and no conversion is run.
  const Surface& src = needs_source ? *source : d;
  RowConverter convert(src, d);
  std::uint32_t mask = value_mask(d.format());
  std::uint32_t pattern_raw = pattern ? d.encode(*pattern) : 0;
  bool fast = path == RasterPath::Fast && byte_sized(d);
  std::vector<std::uint8_t> converted, pattern_bytes;

  for (const Rect& c : area.rects()) {
    // `r` and `s` are matching corners, so each clip rectangle finds its source by its offset from
    // `r`.
    int sx = s.x + (c.left - r.left), sy = s.y + (c.top - r.top);
    int w = c.width();
    if (!fast) {
      for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
          std::uint32_t sv = needs_source ? convert.raw_for(src.pixel_raw(sx + x - c.left, sy + y - c.top)) : 0;
          d.set_pixel_raw(x, y, apply_rop3(code, pattern_raw, sv, d.pixel_raw(x, y)) & mask);
        }
      continue;
    }
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(bytes_per_pixel(d.format()));
    // These results depend on neither source nor destination, so the rows are filled without
    // reading anything.
    if (code == 0x00 || code == 0xFF || code == 0xF0) {
      std::uint32_t raw = code == 0xF0 ? pattern_raw : (code == 0xFF ? mask : 0);
      for (int y = c.top; y < c.bottom; ++y) fill_row(d.format(), pixel_at(d, c.left, y), w, raw);
      continue;
    }
    // A plain copy converts straight into the destination row; a source on the same surface has
    // already been replaced by a copy.
    if (code == 0xCC) {
      for (int y = c.top; y < c.bottom; ++y) convert.convert(pixel_at(d, c.left, y), src.row(sy + y - c.top), sx, w);
      continue;
    }
    // The zeroes give operations that ignore the source, such as 0x55, defined bytes to read. Both
    // buffers are sized to this clip rectangle, and the pattern row serves all its rows.
    converted.assign(bytes, 0);
    pattern_bytes = pattern_row(d.format(), pattern_raw, w);
    for (int y = c.top; y < c.bottom; ++y) {
      if (needs_source) convert.convert(converted.data(), src.row(sy + y - c.top), sx, w);
      combine_row(code, pixel_at(d, c.left, y), converted.data(), pattern_bytes.data(), bytes);
    }
  }
  damage(dst, area);
}

void stretch_blt(DrawTarget& dst, int x, int y, int w, int h, const Surface& source, int sx, int sy, int sw, int sh,
                 DWORD rop, std::optional<std::uint32_t> pattern, RasterPath path) {
  if (!dst.surface || w == 0 || h == 0 || sw == 0 || sh == 0) return;
  if (rop_uses_pattern(rop) && !pattern) return;
  // Mirroring must be decided before the signs are removed. Two negative sizes cancel out; x = 10
  // with w = -4 becomes x = 6 with w = 4.
  bool mirror_x = (w < 0) != (sw < 0), mirror_y = (h < 0) != (sh < 0);
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  if (sw < 0) sx += sw, sw = -sw;
  if (sh < 0) sy += sh, sh = -sh;
  if (w == sw && h == sh && !mirror_x && !mirror_y) {
    bit_blt(dst, Rect::from_size(x, y, w, h), &source, {sx, sy}, rop, pattern, path);
    return;
  }
  Surface& d = *dst.surface;
  Rect r = Rect::from_size(x + dst.origin.x, y + dst.origin.y, w, h);
  Region area = dst.clip.intersected(r);
  if (area.is_empty()) return;
  const Surface* src = &source;
  std::unique_ptr<Surface> copy;
  if (src == &d) {
    // The whole surface is copied, so source coordinates need no shift and the range checks below
    // still hold.
    copy = copy_of(d, {0, 0, d.width(), d.height()});
    src = copy.get();
  }

  // Source coordinates of the destination columns and rows in the clipped bounds; -1 = outside.
  Rect b = area.bounds();
  std::vector<int> xs(static_cast<std::size_t>(b.width())), ys(static_cast<std::size_t>(b.height()));
  for (int i = 0; i < b.width(); ++i) {
    // The index counts from the unclipped edge `r.left`, so clipping hides pixels without shifting
    // the scaling.
    int v = axis_source(b.left + i - r.left, w, sx, sw, mirror_x);
    xs[static_cast<std::size_t>(i)] = v >= 0 && v < src->width() ? v : -1;
  }
  for (int j = 0; j < b.height(); ++j) {
    int v = axis_source(b.top + j - r.top, h, sy, sh, mirror_y);
    ys[static_cast<std::size_t>(j)] = v >= 0 && v < src->height() ? v : -1;
  }

  std::uint8_t code = rop_code(rop);
  bool needs_source = rop_uses_source(rop);
  RowConverter convert(*src, d);
  std::uint32_t mask = value_mask(d.format());
  std::uint32_t pattern_raw = pattern ? d.encode(*pattern) : 0;
  bool fast = path == RasterPath::Fast && byte_sized(d);
  std::vector<std::uint8_t> converted, pattern_bytes;

  for (const Rect& c : area.rects()) {
    // The valid source columns are one contiguous run, since the mapping is monotonic.
    int first = c.left, last = c.right;
    while (first < last && xs[static_cast<std::size_t>(first - b.left)] < 0) ++first;
    while (last > first && xs[static_cast<std::size_t>(last - 1 - b.left)] < 0) --last;
    if (first == last) continue;
    int n = last - first;
    const int* map = &xs[static_cast<std::size_t>(first - b.left)];
    std::size_t bytes = fast ? static_cast<std::size_t>(n) * static_cast<std::size_t>(bytes_per_pixel(d.format())) : 0;
    if (fast && code != 0xCC) {
      converted.assign(bytes, 0);
      pattern_bytes = pattern_row(d.format(), pattern_raw, n);
    }
    // Reset for each clip rectangle, because the row above may be reused only if this rectangle
    // has just written the same columns there.
    int previous_source_row = -1;
    for (int row = c.top; row < c.bottom; ++row) {
      int source_row = ys[static_cast<std::size_t>(row - b.top)];
      if (source_row < 0) continue;
      if (!fast) {
        for (int i = 0; i < n; ++i) {
          std::uint32_t sv = needs_source ? convert.raw_for(src->pixel_raw(map[i], source_row)) : 0;
          d.set_pixel_raw(first + i, row, apply_rop3(code, pattern_raw, sv, d.pixel_raw(first + i, row)) & mask);
        }
        continue;
      }
      std::uint8_t* out = pixel_at(d, first, row);
      // Only a plain copy can reuse a finished row; other operations may mix in each row's own
      // destination pixels.
      if (code == 0xCC) {
        // Enlarging repeats source rows: copy the row just made.
        if (source_row == previous_source_row)
          std::memcpy(out, pixel_at(d, first, row - 1), bytes);
        else
          convert.convert_mapped(out, src->row(source_row), map, n);
        previous_source_row = source_row;
        continue;
      }
      if (needs_source) convert.convert_mapped(converted.data(), src->row(source_row), map, n);
      combine_row(code, out, converted.data(), pattern_bytes.data(), bytes);
    }
  }
  damage(dst, area);
}

void fill_region(DrawTarget& dst, const Region& area_dc, std::uint32_t rgb, int rop2, RasterPath path) {
  if (!dst.surface || rop2 == 11 /* R2_NOP */) return;
  Surface& d = *dst.surface;
  Region area = area_dc.translated(dst.origin.x, dst.origin.y);
  area.intersect(dst.clip);
  if (area.is_empty()) return;
  std::uint32_t pen = d.encode(rgb), mask = value_mask(d.format());
  // Only a plain pen copy has a row loop here; other modes may depend on the old pixel and take
  // the per-pixel path.
  bool copy = rop2 == 13 /* R2_COPYPEN */ && path == RasterPath::Fast && byte_sized(d);
  for (const Rect& c : area.rects()) {
    for (int y = c.top; y < c.bottom; ++y) {
      if (copy) {
        fill_row(d.format(), pixel_at(d, c.left, y), c.width(), pen);
        continue;
      }
      for (int x = c.left; x < c.right; ++x) d.set_pixel_raw(x, y, apply_rop2(rop2, pen, d.pixel_raw(x, y)) & mask);
    }
  }
  damage(dst, area);
}

void plot_points(DrawTarget& dst, const Point* points, std::size_t count, std::uint32_t rgb, int rop2) {
  if (!dst.surface || count == 0) return;
  Surface& d = *dst.surface;
  std::uint32_t pen = d.encode(rgb), mask = value_mask(d.format());
  // Starts inside out so that the first plotted point sets all four edges; right and bottom are
  // exclusive, hence the + 1 below.
  Rect touched{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (std::size_t i = 0; i < count; ++i) {
    int x = points[i].x + dst.origin.x, y = points[i].y + dst.origin.y;
    if (!dst.clip.contains(x, y)) continue;
    // A repeated point is combined again each time, so under an XOR mode two occurrences cancel
    // out.
    d.set_pixel_raw(x, y, apply_rop2(rop2, pen, d.pixel_raw(x, y)) & mask);
    touched = {std::min(touched.left, x), std::min(touched.top, y), std::max(touched.right, x + 1),
               std::max(touched.bottom, y + 1)};
  }
  if (dst.on_screen && !touched.is_empty()) damage_screen(touched);
}

void draw_coverage(DrawTarget& dst, int x, int y, const std::uint8_t* mask, int pitch, int w, int h, std::uint32_t rgb,
                   const Rect* limit) {
  if (!dst.surface || w <= 0 || h <= 0) return;
  Surface& d = *dst.surface;
  Rect r = Rect::from_size(x + dst.origin.x, y + dst.origin.y, w, h);
  if (limit) r = r.intersected(limit->translated(dst.origin.x, dst.origin.y));
  Region area = dst.clip.intersected(r);
  if (area.is_empty()) return;
  // The mask's origin is kept apart from `r`, which `limit` may have trimmed; indexing from the
  // trimmed corner would shift the glyph.
  int ox = x + dst.origin.x, oy = y + dst.origin.y;
  std::uint32_t solid = d.encode(rgb);
  bool indexed = is_indexed(d.format());
  int fr = static_cast<int>((rgb >> 16) & 0xFF), fg = static_cast<int>((rgb >> 8) & 0xFF),
      fb = static_cast<int>(rgb & 0xFF);
  for (const Rect& c : area.rects()) {
    for (int py = c.top; py < c.bottom; ++py) {
      const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(py - oy) * pitch;
      for (int px = c.left; px < c.right; ++px) {
        int a = m[px - ox];
        if (a == 0) continue;
        // Indices cannot be blended, so an indexed surface gets the solid colour from coverage 128
        // up and is left alone below that.
        if (a == 255 || indexed) {
          if (a >= 128) d.set_pixel_raw(px, py, solid);
          continue;
        }
        // Blending works on decoded colours rather than stored values, so the pixel is read as
        // RGB, mixed per channel and encoded again. From 100 to 200 at coverage 128, the step is
        // (12800 + 127) / 255 = 50, giving 150.
        std::uint32_t under = d.pixel_rgb(px, py);
        auto mix = [a](int from, int to) { return from + ((to - from) * a + 127) / 255; };
        int br = static_cast<int>((under >> 16) & 0xFF), bg = static_cast<int>((under >> 8) & 0xFF),
            bb = static_cast<int>(under & 0xFF);
        d.set_pixel_rgb(px, py,
                        (static_cast<std::uint32_t>(mix(br, fr)) << 16) |
                            (static_cast<std::uint32_t>(mix(bg, fg)) << 8) | static_cast<std::uint32_t>(mix(bb, fb)));
      }
    }
  }
  damage(dst, area);
}

}  // namespace plat
