#include "util/ayuda.h"

#include <cstdio>

#include "base/globals.h"
#include "util/app_path.h"
#include "win32/shell.h"
#include "win32/user.h"

void RutaAyuda(char* ruta, int tam) {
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
