#pragma once
// Fonts through fontconfig and FreeType. A LOGFONT resolves to a FontFace: the face fontconfig
// matches for the name ("Arial" to its metric-compatible face, the empty name and the old dialog
// names to the default sans), weight and slant, sized with the Windows rules: a positive height is
// the cell height (ascent + descent), a negative one the character (em) height, 0 a default.
//
// Metrics and glyphs come from FreeType alone, the same in every backend, so text lays out
// identically interactive and headless. Faces are shared and cached for the whole run.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "win32/gdi.h"

namespace plat {

// One rendered character: coverage (0..255) with its offset from the pen position on the baseline.
struct Glyph {
  int advance = 0;
  int left = 0;  // from the pen position to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top edge
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // width x rows, tightly packed
};

struct FontMetrics {
  int height = 0;  // the cell: ascent + descent
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int average_width = 0;
  int max_width = 0;
  int weight = FW_NORMAL;
  bool italic = false;
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontMetrics& metrics() const { return m_metrics; }
  const std::string& family() const { return m_family; }
  // The glyph of one Windows-1252 byte (a face without that character gives an empty glyph).
  const Glyph& glyph(unsigned char c);

 private:
  friend class FontCache;
  FontFace() = default;

  struct FtFace;
  std::unique_ptr<FtFace> m_ft;
  bool m_embolden = false;
  FontMetrics m_metrics;
  std::string m_family;
  std::array<std::optional<Glyph>, 256> m_glyphs;
};

class FontCache {
 public:
  static FontCache& instance();

  // Never fails: when no face can be loaded the result has the asked metrics and draws nothing.
  std::shared_ptr<FontFace> face(const LOGFONT& font);

  // The cell height used for a LOGFONT height of 0.
  static constexpr int DEFAULT_HEIGHT = 16;

 private:
  FontCache();
  std::shared_ptr<FontFace> load(const std::string& name, int height, int weight, bool italic);

  struct Library;
  std::unique_ptr<Library> m_library;
  std::map<std::tuple<std::string, int, int, bool>, std::shared_ptr<FontFace>> m_faces;
};

}  // namespace plat
