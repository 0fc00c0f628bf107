#include "media/web_site.h"

#include <strings.h>

#include <cstring>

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

const char* DireccionWeb() { return VELMORA_WEB_SITE; }

bool AbrirSitioWeb(HWND padre) {
  const char* direccion = DireccionWeb();
  if (!DireccionWebValida(direccion)) return false;
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = padre;
  info.lpVerb = "open";
  info.lpFile = direccion;
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info) != FALSE;
}
