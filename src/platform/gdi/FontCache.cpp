/*
 * Resolves a LOGFONT to a shared FontFace and renders its characters on demand. FontCache::face
 * normalises the request into a key and calls load only for a new one; load asks fontconfig for a
 * file, opens it with FreeType and works out the metrics. FontFace::glyph then fills one slot per
 * byte value at first use. A face that could not be loaded keeps estimated metrics and has no
 * FreeType face, which glyph treats as nothing to draw.
 */
#include "gdi/FontCache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kernel/Cp1252.h"

namespace plat {

struct FontFace::FtFace {
  FT_Face face = nullptr;
  ~FtFace() {
    if (face) FT_Done_Face(face);
  }
};

struct FontCache::Library {
  FT_Library ft = nullptr;
  FcConfig* config = nullptr;
};

namespace {

std::string lowercase(std::string s) {
  for (char& c : s) c = cp1252_to_lower(c);
  return s;
}

// Names of the old system faces, which stand for the desktop's default sans here.
bool is_default_sans(const std::string& lower) {
  return lower.empty() || lower == "ms sans serif" || lower == "ms shell dlg" || lower == "system";
}

// Converts through UTF-8 and decodes the result. Byte 0x80, the euro sign, becomes E2 82 AC, and
// its payload bits combine to 0x20AC.
char32_t code_point(unsigned char c) {
  char byte = static_cast<char>(c);
  std::string u = cp1252_to_utf8(std::string_view(&byte, 1));
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
  switch (u.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return 0;
  }
}

int rounded(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Defined here, where FtFace is a complete type, because the unique_ptr member needs that to
// destroy it.
FontFace::~FontFace() = default;

const Glyph& FontFace::glyph(unsigned char c) {
  std::optional<Glyph>& slot = m_glyphs[c];
  if (slot) return *slot;
  // The slot is filled before anything can fail, so a failed load is remembered as an empty glyph
  // and not tried again.
  slot.emplace();
  if (!m_ft || !m_ft->face) return *slot;
  FT_Face face = m_ft->face;
  FT_UInt index = FT_Get_Char_Index(face, code_point(c));
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return *slot;
  if (m_embolden) FT_GlyphSlot_Embolden(face->glyph);
  // FreeType advances are in 1/64 pixel, and adding 32 rounds to the nearest: 672 (10.5 pixels)
  // gives 11. It is read after emboldening, which can change it, and before rendering, so it
  // survives a failed render.
  slot->advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return *slot;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  slot->left = face->glyph->bitmap_left;
  slot->top = face->glyph->bitmap_top;
  slot->width = static_cast<int>(bitmap.width);
  slot->rows = static_cast<int>(bitmap.rows);
  slot->coverage.resize(static_cast<std::size_t>(slot->width) * static_cast<std::size_t>(slot->rows));
  // Copied row by row because FreeType's pitch can differ from the width, while coverage is
  // tightly packed.
  for (int y = 0; y < slot->rows; ++y)
    std::memcpy(slot->coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(slot->width),
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, static_cast<std::size_t>(slot->width));
  return *slot;
}

FontCache& FontCache::instance() {
  // Never destroyed, so the FreeType library and the cached faces stay usable during static
  // destruction.
  static FontCache* cache = new FontCache;
  return *cache;
}

FontCache::FontCache() : m_library(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&m_library->ft) != 0) m_library->ft = nullptr;
  m_library->config = FcInitLoadConfigAndFonts();
}

std::shared_ptr<FontFace> FontCache::face(const LOGFONT& font) {
  // A name that fills the whole array has no terminator, hence the bounded length.
  std::string name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  std::string key_name = lowercase(name);
  if (is_default_sans(key_name)) key_name.clear();
  int height = font.lfHeight == 0 ? DEFAULT_HEIGHT : font.lfHeight;
  int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(font.lfWeight, 1, 1000);
  bool italic = font.lfItalic != 0;
  // Built from normalised values so that equivalent requests share a face: "Arial" and "ARIAL"
  // match, height 0 equals 16, and FW_DONTCARE equals FW_NORMAL.
  auto key = std::make_tuple(key_name, height, weight, italic);
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return it->second;
  auto face = load(key_name, height, weight, italic);
  m_faces.emplace(key, face);
  return face;
}

std::shared_ptr<FontFace> FontCache::load(const std::string& name, int height, int weight, bool italic) {
  std::shared_ptr<FontFace> result(new FontFace);
  FontMetrics& m = result->m_metrics;
  m.weight = weight;
  m.italic = italic;
  // Estimates that stand if any later step returns early. They take the em as 7/8 of the cell:
  // height 16 gives em 14, ascent 12, descent 4 and internal leading 2, and height -14 also gives
  // a cell of 16.
  int em_guess = height > 0 ? height * 7 / 8 : -height;
  m.height = height > 0 ? height : -height * 8 / 7;
  m.ascent = m.height * 4 / 5;
  m.descent = m.height - m.ascent;
  m.internal_leading = m.height - em_guess;

  FT_Library ft = m_library->ft;
  FcConfig* config = m_library->config;
  if (!ft || !config) return result;

  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.empty() ? "sans-serif" : name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult match_result;
  FcPattern* match = FcFontMatch(config, pattern, &match_result);
  FcPatternDestroy(pattern);
  if (!match) return result;
  FcChar8* file = nullptr;
  int index = 0;
  FcBool embolden = FcFalse;
  FcChar8* family = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
    result->m_family = reinterpret_cast<const char*>(family);
  auto ft_face = std::make_unique<FontFace::FtFace>();
  // The file name belongs to the match pattern, so the face is opened before that pattern is
  // destroyed; the family name has been copied by then.
  bool opened = file && FT_New_Face(ft, reinterpret_cast<const char*>(file), index, &ft_face->face) == 0;
  FcPatternDestroy(match);
  if (!opened || !FT_IS_SCALABLE(ft_face->face)) return result;
  FT_Face face = ft_face->face;

  // The cell is the Windows ascent + descent of the face; FreeType's own numbers stand in when the
  // face has no OS/2 table.
  double units = face->units_per_EM;
  double win_ascent = face->ascender, win_descent = -face->descender;
  double average = face->max_advance_width / 2.0;
  // A zero usWinAscent is treated like a missing table. FreeType's descender is negative below the
  // baseline, so it was negated above, while usWinDescent is already positive.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
    win_ascent = os2->usWinAscent;
    win_descent = os2->usWinDescent;
    average = os2->xAvgCharWidth;
  }
  double cell_units = win_ascent + win_descent;
  // A positive height is scaled from cell to em. With 2048 units per em, ascent 1854 and descent
  // 434, a cell of 16 gives 16 * 2048 / 2288, about 14.3 pixels.
  double em = height > 0 ? height * units / cell_units : -height;
  // At 72 dpi a point is a pixel, so the em goes in as 1/64 pixels. Failure returns before the
  // estimated metrics are touched.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return result;
  double scale = em / units;
  if (height > 0) {
    m.height = height;
    m.ascent = rounded(win_ascent * height / cell_units);
  } else {
    m.ascent = rounded(win_ascent * scale);
    m.height = m.ascent + rounded(win_descent * scale);
  }
  // Taken as the remainder, so ascent and descent add up to the cell height exactly despite
  // rounding.
  m.descent = m.height - m.ascent;
  m.internal_leading = m.height - rounded(em);
  double line_gap = face->height - (face->ascender - face->descender);
  // Removes from the line gap what the Windows cell already adds to the face's own ascent and
  // descent. A gap of 200 units with a cell 100 units taller leaves 100 to scale, and a negative
  // result becomes 0.
  m.external_leading = std::max(0, rounded((line_gap - (cell_units - (face->ascender - face->descender))) * scale));
  m.average_width = std::max(1, rounded(average * scale));
  m.max_width = std::max(1, rounded(face->max_advance_width * scale));
  result->m_embolden = embolden;
  // The FreeType face is handed over last, so glyph only renders from a face whose size and
  // metrics are set.
  result->m_ft = std::move(ft_face);
  return result;
}

}  // namespace plat
