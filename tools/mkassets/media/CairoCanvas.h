#pragma once
// An owned cairo image surface with its context: the drawing target of the pictures, the clip
// frames and the help illustrations.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mkassets {

class CairoCanvas {
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pixels as R, G, B, A bytes, top row first (the surface is opaque where it was painted).
    std::vector<uint8_t> rgba() const;
    bool write_png(const std::string& path, std::string* error) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace mkassets
