// x_grab WINDOW FILE: the X server's picture of a window (by id, decimal or 0x hex) as a 24-bit BMP.
// What the display really shows, as opposed to what the program believes it drew.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "automation/Screenshot.h"
#include "gdi/Surface.h"

namespace {
// Xlib's default handler ends the process with a page of text; one line is enough here.
int report_error(Display* display, XErrorEvent* error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "x_grab: %s\n", text);
  std::exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x_grab WINDOW FILE\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_grab: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(report_error);
  Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "x_grab: no window %s\n", argv[1]);
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x_grab: cannot read the window\n");
    return 1;
  }
  plat::Surface surface(attributes.width, attributes.height, plat::PixelFormat::Bgrx32);
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (!mask) return 0ul;
    int shift = __builtin_ctzl(mask);
    unsigned long max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
  };
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      auto rgb = static_cast<std::uint32_t>((channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) |
                                            channel(p, image->blue_mask));
      surface.set_pixel_rgb(x, y, rgb);
    }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (auto written = plat::automation::write_screenshot(surface, argv[2]); written.is_error()) {
    std::fprintf(stderr, "x_grab: %s\n", written.error().detail.c_str());
    return 1;
  }
  return 0;
}
