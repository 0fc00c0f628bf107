// x_cursor X Y: the cursor the X server shows now, as "WIDTHxHEIGHT HOTX,HOTY AARRGGBB", the last
// being the cursor image's pixel at (X, Y) (premultiplied, as the server keeps it).

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x_cursor X Y\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_cursor: cannot open the display\n");
    return 1;
  }
  XFixesCursorImage* cursor = XFixesGetCursorImage(display);
  if (!cursor) {
    std::fprintf(stderr, "x_cursor: no cursor image\n");
    return 1;
  }
  int x = std::atoi(argv[1]);
  int y = std::atoi(argv[2]);
  if (x < 0 || y < 0 || x >= cursor->width || y >= cursor->height) {
    std::fprintf(stderr, "x_cursor: (%d, %d) lies outside the %dx%d cursor\n", x, y, cursor->width, cursor->height);
    return 1;
  }
  unsigned long pixel = cursor->pixels[y * cursor->width + x];
  std::printf("%dx%d %d,%d %08lx\n", cursor->width, cursor->height, cursor->xhot, cursor->yhot, pixel & 0xFFFFFFFFul);
  XFree(cursor);
  XCloseDisplay(display);
  return 0;
}
