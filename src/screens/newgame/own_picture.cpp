#include "screens/newgame/own_picture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/globals.h"
#include "puzzle/menu_nuevo.h"
#include "screens/common/message_window.h"
#include "util/app_path.h"
#include "util/file_io.h"
#include "win32/commdlg.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr int TEXTO_TITULO_ELEGIR = 7700;    // the chooser's title
constexpr int TEXTO_SIN_SELECTOR = 7710;     // no file chooser on this desktop
constexpr int TEXTO_ILEGIBLE = 7720;         // not a picture in one of the formats read
constexpr int TEXTO_PEQUENA = 7730;          // smaller than the smallest puzzle
constexpr int TEXTO_NO_GUARDADA = 7740;      // it could not be stored
constexpr int TEXTO_NO_ABIERTA = 7760;       // the file cannot be opened (gone, or not the player's to read)
constexpr int TEXTO_GRANDE = 7770;           // more pixels than the game takes
constexpr int TEXTO_RUTA_LARGA = 7780;       // its path is too long for the game
constexpr int TEXTO_DANADA = 7790;           // a picture, but damaged or cut short
constexpr int LARGO_NOMBRE = 40;

String Texto(int id) {
  char texto[256] = {};
  LoadString(GetModuleHandle(nullptr), static_cast<UINT>(id + Idioma), texto, sizeof texto);
  return String(texto);
}

// The chosen file's name without folder and extension, in letters, digits, blanks, '-' and '_'
// only (one '_' for a run of anything else), starting with a letter so that it never reads as one of
// the shipped decimal names. A name with no letter or digit left (a Japanese one) is "Photo".
std::string NombreBase(const char* ruta) {
  const char* nombre = std::strrchr(ruta, '\\');
  nombre = nombre ? nombre + 1 : ruta;
  const char* fin = std::strrchr(nombre, '.') ? std::strrchr(nombre, '.') : nombre + std::strlen(nombre);
  std::string base;
  for (const char* c = nombre; c < fin; ++c) {
    const bool valido = std::isalnum(static_cast<unsigned char>(*c)) || *c == ' ' || *c == '-' || *c == '_';
    if (valido || base.empty() || base.back() != '_') base += valido ? *c : '_';
  }
  if (std::none_of(base.begin(), base.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) base.clear();
  if (base.size() > LARGO_NOMBRE) base.resize(LARGO_NOMBRE);
  if (base.empty() || !std::isalpha(static_cast<unsigned char>(base.front()))) base = "Photo " + base;
  while (base.back() == ' ') base.pop_back();
  return base;
}

std::string RutaEnImage(const std::string& nombre) { return std::string(AppPath.ptr()) + "Image\\" + nombre; }

// A free name in the Image folder: the base, or the base with a number.
std::string NombreLibre(const std::string& base) {
  std::string nombre = base + ".bmp";
  for (int n = 2; GetFileAttributes(RutaEnImage(nombre).c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
    nombre = base + " " + std::to_string(n) + ".bmp";
  return nombre;
}

// The stored file: a 24-bit BMP of the picture as decoded, its rows (bottom-up, each padded to 4
// bytes) as they stand in the section.
std::vector<BYTE> ArchivoBmp(const DIBSECTION& dib) {
  const DWORD pixeles = static_cast<DWORD>(dib.dsBm.bmWidthBytes) * static_cast<DWORD>(dib.dsBm.bmHeight);
  std::vector<BYTE> archivo(14 + 40 + pixeles, 0);
  BYTE* p = archivo.data();
  auto dword = [](BYTE* at, DWORD v) { std::memcpy(at, &v, 4); };
  p[0] = 'B';
  p[1] = 'M';
  dword(p + 2, static_cast<DWORD>(archivo.size()));
  dword(p + 10, 54);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = dib.dsBm.bmWidth;
  h.biHeight = dib.dsBm.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::memcpy(p + 14, &h, sizeof h);
  std::memcpy(p + 54, dib.dsBm.bmBits, pixeles);
  return archivo;
}

// What the player is told when LoadImage could not give the picture.
int TextoDeError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
      return TEXTO_NO_ABIERTA;
    case ERROR_NOT_ENOUGH_MEMORY:
      return TEXTO_GRANDE;
    case ERROR_INVALID_DATA:
      return TEXTO_DANADA;
    default:
      return TEXTO_ILEGIBLE;
  }
}

bool Fallo(int texto, HWND owner) {
  ShowMensaje(texto, owner, nullptr, false);
  return false;
}

}  // namespace

bool EsImagenPropia(const char* nombre) {
  const char* fin = std::strchr(nombre, '.');
  const std::size_t largo = fin ? static_cast<std::size_t>(fin - nombre) : std::strlen(nombre);
  if (largo == 0) return false;
  for (std::size_t i = 0; i < largo; ++i)
    if (!std::isdigit(static_cast<unsigned char>(nombre[i]))) return true;
  return false;
}

bool QuitarImagenPropia(const char* nombre) {
  return EsImagenPropia(nombre) && DeleteFile(RutaEnImage(nombre).c_str());
}

bool AgregarImagenPropia(HWND owner, POINT mesa, char* nombre, int tam) {
  char ruta[MAX_PATH] = {};
  const String titulo = Texto(TEXTO_TITULO_ELEGIR);
  OPENFILENAME dialogo{};
  dialogo.lStructSize = sizeof dialogo;
  dialogo.hwndOwner = owner;
  // The choosers match patterns with their case.
  dialogo.lpstrFilter = "PNG, JPEG, WebP, BMP\0*.png;*.jpg;*.jpeg;*.webp;*.bmp;*.PNG;*.JPG;*.JPEG;*.WEBP;*.BMP\0";
  dialogo.lpstrFile = ruta;
  dialogo.nMaxFile = sizeof ruta;
  dialogo.lpstrTitle = titulo.ptr();
  dialogo.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (!GetOpenFileName(&dialogo)) {
    if (CommDlgExtendedError() == CDERR_INITIALIZATION) return Fallo(TEXTO_SIN_SELECTOR, owner);
    if (CommDlgExtendedError() != 0) return Fallo(TEXTO_RUTA_LARGA, owner);
    return false;
  }

  // Decoded straight at the size it is stored at: twice the table, the most any puzzle scales it.
  HBITMAP imagen = static_cast<HBITMAP>(
      LoadImage(nullptr, ruta, IMAGE_BITMAP, 2 * mesa.x, 2 * mesa.y, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (imagen == nullptr) return Fallo(TextoDeError(GetLastError()), owner);
  DIBSECTION dib{};
  if (GetObject(imagen, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr || dib.dsBm.bmBitsPixel != 24 ||
      dib.dsBmih.biHeight < 0) {
    DeleteObject(imagen);
    return Fallo(TEXTO_ILEGIBLE, owner);
  }
  if (std::min(dib.dsBm.bmWidth, dib.dsBm.bmHeight) < LADO_MINIMO) {
    DeleteObject(imagen);
    return Fallo(TEXTO_PEQUENA, owner);
  }
  const std::vector<BYTE> archivo = ArchivoBmp(dib);
  DeleteObject(imagen);

  const std::string libre = NombreLibre(NombreBase(ruta));
  if (static_cast<int>(libre.size()) >= tam ||
      !WriteNewFile(RutaEnImage(libre).c_str(), archivo.data(), static_cast<DWORD>(archivo.size())))
    return Fallo(TEXTO_NO_GUARDADA, owner);
  std::memcpy(nombre, libre.c_str(), libre.size() + 1);
  return true;
}
