/*
 * Registers a class from a zeroed WNDCLASS, so the fields not set here stay zero or null.
 */
#include "util/window_class.h"

bool RegistrarVentana(HINSTANCE instance, const char* clase, WNDPROC proc, HBRUSH fondo) {
  WNDCLASS wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = fondo;
  wc.lpszClassName = clase;
  return RegisterClass(&wc) != 0;
}
