/*
 * Creates an image surface and its drawing context, releases them together, and exports the pixels
 * as RGBA bytes or as a PNG.
 */
#include "CairoCanvas.h"

namespace mkassets {

// Members are initialised in the order the class declares them, so the surface must stay declared
// before the context made from it.
CairoCanvas::CairoCanvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    , m_cr(cairo_create(m_surface))
{
}

CairoCanvas::~CairoCanvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::vector<uint8_t> CairoCanvas::rgba() const
{
    // Drawing may still be pending; cairo requires a flush before the pixel memory is read
    // directly.
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint8_t> out(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        // Source rows are found by cairo's stride, which may include padding, while the output
        // rows are packed.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = out.data() + static_cast<size_t>(y) * m_width * 4;
        for (int x = 0; x < m_width; ++x) {
            // Premultiplied ARGB; the pictures are painted opaque, so no division is needed.
            const uint32_t p = row[x];
            // Shifting the whole 32-bit word works in either byte order: 0xFF102030 gives 10, 20,
            // 30, FF.
            dst[4 * x + 0] = static_cast<uint8_t>(p >> 16);
            dst[4 * x + 1] = static_cast<uint8_t>(p >> 8);
            dst[4 * x + 2] = static_cast<uint8_t>(p);
            dst[4 * x + 3] = static_cast<uint8_t>(p >> 24);
        }
    }
    return out;
}

bool CairoCanvas::write_png(const std::string& path, std::string* error) const
{
    if (cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    *error = "cannot write " + path;
    return false;
}

}  // namespace mkassets
