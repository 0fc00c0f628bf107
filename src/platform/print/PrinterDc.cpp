#include "print/PrinterDc.h"

#include <cstring>
#include <new>
#include <utility>

#include "backend/Backend.h"
#include "win32/gdi.h"

namespace plat {
namespace {
const Surface*& drawing() {
  static const Surface* page = nullptr;
  return page;
}
void forget(const std::unique_ptr<Surface>& page) {
  // Compares first, so ending one object's page does not clear a page that another has started
  // since.
  if (page && drawing() == page.get()) drawing() = nullptr;
}
}  // namespace

PrinterDc::~PrinterDc() { forget(m_page); }

const Surface* PrinterDc::page_in_progress() { return drawing(); }

int PrinterDc::device_caps(int index) const {
  const PageGeometry& g = m_printer.page;
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return g.width;
    case VERTRES: return g.height;
    // dpi * 10 turns tenths of an inch into whole millimetres, cut down: 2480 pixels at 300 dpi
    // give 629920 / 3000 = 209.
    case HORZSIZE: return g.width * 254 / (g.dpi * 10);
    case VERTSIZE: return g.height * 254 / (g.dpi * 10);
    case PHYSICALWIDTH: return g.paper_width;
    case PHYSICALHEIGHT: return g.paper_height;
    case PHYSICALOFFSETX: return g.left;
    case PHYSICALOFFSETY: return g.top;
    case LOGPIXELSX:
    case LOGPIXELSY: return g.dpi;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // Win32 reports -1 for devices with more than 8 bits per pixel.
    case NUMCOLORS: return -1;
    case COLORRES: return 24;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    default: return 0;
  }
}

int PrinterDc::start_doc(std::string title) {
  if (m_in_document) return SP_ERROR;
  m_in_document = true;
  m_document = PrintedDocument{std::move(title), {}};
  // Job numbers are shared by all printer objects and start at 1, so they stay apart from
  // SP_ERROR.
  static int s_jobs = 0;
  return ++s_jobs;
}

int PrinterDc::start_page() {
  const PageGeometry& g = m_printer.page;
  if (!m_in_document || m_page || g.width < 1 || g.height < 1) return SP_ERROR;
  std::unique_ptr<Surface> page;
  try {
    page = std::make_unique<Surface>(g.width, g.height, PixelFormat::Bgrx32);
  } catch (const std::bad_alloc&) {
    return SP_ERROR;
  }
  // Paper is white.
  for (int y = 0; y < page->height(); ++y) std::memset(page->row(y), 0xFF, static_cast<std::size_t>(page->width()) * 4);
  m_page = std::move(page);
  drawing() = m_page.get();
  return 1;
}

int PrinterDc::end_page() {
  if (!m_page) return SP_ERROR;
  forget(m_page);
  // The move leaves m_page null, which lets start_page() begin the next page.
  m_document.pages.push_back(std::move(m_page));
  return 1;
}

int PrinterDc::end_doc() {
  if (!m_in_document) return SP_ERROR;
  // A page left open is still printed as the last one.
  if (m_page) end_page();
  m_in_document = false;
  backend().printers().submit(m_printer, std::move(m_document));
  m_document = {};
  return 1;
}

}  // namespace plat
