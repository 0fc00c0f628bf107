/*
 * Picks the web address from Velmora.ini or the built-in one, checks its form and passes it to the
 * shell.
 */
#include "media/web_site.h"

#include <strings.h>

#include <cstring>

#include "win32/kernel.h"
#include "win32/shell.h"
#include "win32/user.h"

#ifndef VELMORA_WEB_SITE
#error "the build names the web site (VELMORA_WEB_SITE)"
#endif

bool DireccionWebValida(const char* direccion) {
  if (!direccion) return false;
  std::size_t esquema = 0;
  if (strncasecmp(direccion, "https://", 8) == 0) esquema = 8;
  else if (strncasecmp(direccion, "http://", 7) == 0) esquema = 7;
  else return false;
  const std::size_t largo = std::strlen(direccion);
  if (largo <= esquema || largo >= MAX_PATH) return false;
  for (std::size_t i = 0; i < largo; ++i) {
    const auto c = static_cast<unsigned char>(direccion[i]);
    if (c <= ' ' || c >= 0x7F) return false;
  }
  return true;
}

std::string DireccionWeb() {
  // One byte more than a valid address may have, so that a longer one is seen as too long.
  char direccion[MAX_PATH + 1] = {};
  GetPrivateProfileString("Velmora", "Web", "", direccion, sizeof direccion, "Velmora.ini");
  return direccion[0] ? direccion : VELMORA_WEB_SITE;
}

bool AbrirSitioWeb(HWND padre) {
  // Must stay alive until ShellExecuteEx returns, since info.lpFile points into this string.
  const std::string direccion = DireccionWeb();
  // The built-in address goes through the same check. A bad one from the file ends the call here;
  // it is not replaced by the built-in one.
  if (!DireccionWebValida(direccion.c_str())) return false;
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = padre;
  info.lpVerb = "open";
  info.lpFile = direccion.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info) != FALSE;
}
