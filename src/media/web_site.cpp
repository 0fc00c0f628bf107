#include "media/web_site.h"

#include <strings.h>

#include <cstring>
#include <string_view>

#include "base/idioma.h"
#include "win32/kernel.h"
#include "win32/shell.h"
#include "win32/user.h"

#ifndef VELMORA_WEB_SITE
#error "the build names the web site (VELMORA_WEB_SITE)"
#endif

namespace {

// The authority (what follows the scheme, up to the path, query or fragment) names a host: not
// empty once the user part and the port are taken off; an IPv6 host is bracketed.
bool TieneHost(std::string_view resto) {
  std::string_view autoridad = resto.substr(0, resto.find_first_of("/?#"));
  const std::size_t arroba = autoridad.rfind('@');
  if (arroba != std::string_view::npos) autoridad.remove_prefix(arroba + 1);
  if (!autoridad.empty() && autoridad.front() == '[') {
    const std::size_t cierre = autoridad.find(']');
    return cierre != std::string_view::npos && cierre > 1;
  }
  return !autoridad.empty() && autoridad.front() != ':';
}

}  // namespace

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
  return TieneHost(std::string_view(direccion + esquema, largo - esquema));
}

std::string DireccionWeb() {
  // One byte more than a valid address may have, so that a longer one is seen as too long.
  char direccion[MAX_PATH + 1] = {};
  GetPrivateProfileString(SECCION_INI, "Web", "", direccion, sizeof direccion, ARCHIVO_INI);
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
