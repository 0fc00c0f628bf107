#pragma once
// A font object: the program's LOGFONT, resolved to a shared face when text first needs it.

#include <memory>

#include "gdi/FontCache.h"
#include "gdi/GdiObject.h"
#include "win32/gdi.h"

namespace plat {

class Font {
 public:
  explicit Font(const LOGFONT& logfont) : m_logfont(logfont) {}

  const LOGFONT& logfont() const { return m_logfont; }
  FontFace& face();

  GdiObjectState gdi;

 private:
  LOGFONT m_logfont;
  std::shared_ptr<FontFace> m_face;
};

}  // namespace plat
