/*
 * Resolves the font's face on first use and keeps it.
 */
#include "gdi/Font.h"

namespace plat {

FontFace& Font::face() {
  if (!m_face) m_face = FontCache::instance().face(m_logfont);
  return *m_face;
}

}  // namespace plat
