#include "app/globals.h"

#include <cstdio>

#include "util/app_path.h"
#include "win32/shell.h"
#include "win32/user.h"

HWND HwndPrincipal = nullptr;
POINT ScreenTam{0, 0};
int Idioma = 1;

char FontName[32] = "";
COLORREF FontColor = RGB(0, 0, 0);
COLORREF FontColorResalt = RGB(160, 16, 16);
COLORREF LineLight = RGB(0, 0, 0);
COLORREF LineDark = RGB(0, 0, 0);

void RutaAyuda(char* ruta, int tam) {
  // With Idioma 1 this ends in Help\1\Index.htm; a path longer than tam - 1 characters is cut.
  std::snprintf(ruta, static_cast<size_t>(tam), "%sHelp\\%d\\Index.htm", AppPath.ptr() ? AppPath.ptr() : "", Idioma);
}

void AbrirConShell(const char* ruta) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = HwndPrincipal;
  info.lpVerb = "open";
  info.lpFile = ruta;
  info.nShow = 0;
  ShellExecuteEx(&info);
}

void RunHelp() {
  char ruta[MAX_PATH];
  RutaAyuda(ruta, sizeof ruta);
  AbrirConShell(ruta);
}
