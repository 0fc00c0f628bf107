/*
 * Turns page rasters into a PDF held in memory or a PNG file on disk, both through cairo. view()
 * wraps a page's pixels without copying them, so the page must outlive the cairo surface made from
 * it. encode_pdf() paints each such view onto a PDF surface whose output append() collects in a
 * string, and write_png() writes one view under a temporary name before renaming it.
 */
#include "print/PageEncoding.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace plat {
namespace {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using Cairo = std::unique_ptr<cairo_t, CairoDeleter>;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The page's pixels as cairo sees them: 0x00RRGGBB words, which is how Bgrx32 rows are laid out.
CairoSurface view(const Surface& page) {
  // cairo asks for a writable pointer, but the view serves only as a source here, so the const
  // page is not altered.
  return CairoSurface(cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(page.row(0)), CAIRO_FORMAT_RGB24,
                                                          page.width(), page.height(), page.pitch()));
}

Error cairo_error(cairo_status_t status, const std::string& what) {
  return Error{ErrorCode::IoError, what + ": " + cairo_status_to_string(status)};
}

}  // namespace

Result<std::string> encode_pdf(const PrintedDocument& document, const PageGeometry& page) {
  if (document.pages.empty()) return Error{ErrorCode::InvalidArgument, "a document without pages"};
  // PDF lengths are in points, 72 to the inch. At 300 dpi a pixel is 0.24 points, so a paper width
  // of 2480 pixels becomes 595.2.
  const double points = 72.0 / page.dpi;
  // Declared before the PDF surface so that it is destroyed after it: on an early return, closing
  // the surface may still append data.
  std::string out;
  CairoSurface pdf(
      cairo_pdf_surface_create_for_stream(append, &out, page.paper_width * points, page.paper_height * points));
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  for (const auto& raster : document.pages) {
    // view() passes row(0) as the start of the pixel block, which needs rows that run forward in
    // memory.
    if (raster->format() != PixelFormat::Bgrx32 || raster->pitch() <= 0)
      return Error{ErrorCode::InvalidArgument, "a page that is not a 32-bit top-down raster"};
    CairoSurface image = view(*raster);
    Cairo cr(cairo_create(pdf.get()));
    // From here one unit is one printer pixel, so the margins can be used as they are: a left
    // margin of 50 pixels lands at 12 points.
    cairo_scale(cr.get(), points, points);
    cairo_set_source_surface(cr.get(), image.get(), page.left, page.top);
    // Keeps pixel edges hard if the raster is scaled, where the default filter would blend
    // neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cr.get());
    cairo_show_page(cr.get());
    // A cairo context keeps its first error, so one check covers the calls above.
    if (cairo_status_t s = cairo_status(cr.get()); s != CAIRO_STATUS_SUCCESS) return cairo_error(s, "PDF page");
  }
  // The end of the PDF is written only now, so the string is incomplete before this call.
  cairo_surface_finish(pdf.get());
  if (cairo_status_t s = cairo_surface_status(pdf.get()); s != CAIRO_STATUS_SUCCESS) return cairo_error(s, "PDF");
  return out;
}

Result<void> write_png(const Surface& page, const std::string& path) {
  if (page.format() != PixelFormat::Bgrx32 || page.pitch() <= 0)
    return Error{ErrorCode::InvalidArgument, "a page that is not a 32-bit top-down raster"};
  // Lies beside the target, so the rename stays in one directory and readers of `path` never meet
  // a half-written file.
  const std::string temporary = path + ".part";
  CairoSurface image = view(page);
  if (cairo_status_t s = cairo_surface_write_to_png(image.get(), temporary.c_str()); s != CAIRO_STATUS_SUCCESS) {
    std::remove(temporary.c_str());
    return cairo_error(s, "cannot write " + path);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first because remove() may overwrite errno.
    const int err = errno;
    std::remove(temporary.c_str());
    return Error::from_errno(err, "cannot write " + path);
  }
  return {};
}

}  // namespace plat
