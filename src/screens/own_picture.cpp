#include "screens/own_picture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "puzzle/menu_nuevo.h"
#include "screens/message_window.h"
#include "util/app_path.h"
#include "util/file_io.h"
#include "win32/commdlg.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr int TEXTO_TITULO_ELEGIR = 7700;    // the chooser's title
constexpr int TEXTO_SIN_SELECTOR = 7710;     // no file chooser on this desktop
constexpr int TEXTO_ILEGIBLE = 7720;         // not a picture that can be read
constexpr int TEXTO_PEQUENA = 7730;          // smaller than the smallest puzzle
constexpr int TEXTO_NO_GUARDADA = 7740;      // it could not be stored
constexpr int LARGO_NOMBRE = 40;

String Texto(int id) {
  char texto[256] = {};
  LoadString(GetModuleHandle(nullptr), static_cast<UINT>(id + Idioma), texto, sizeof texto);
  return String(texto);
}

// The chosen file's name without folder and extension, in letters, digits, blanks, '-' and '_'
// only, starting with a letter so that it never reads as one of the shipped decimal names.
std::string NombreBase(const char* ruta) {
  const char* nombre = std::strrchr(ruta, '\\');
  nombre = nombre ? nombre + 1 : ruta;
  std::string base(nombre, std::strrchr(nombre, '.') ? std::strrchr(nombre, '.') : nombre + std::strlen(nombre));
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '_') c = '_';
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

// columnas[i] += fila[i] for n bytes, in blocks of 16 copied out first: with nothing left that could
// alias the sums, the compiler turns each block into a few vector adds.
void SumarFila(unsigned* columnas, const BYTE* fila, size_t n) {
  constexpr size_t BLOQUE = 16;
  size_t i = 0;
  for (; i + BLOQUE <= n; i += BLOQUE) {
    BYTE bloque[BLOQUE];
    std::memcpy(bloque, fila + i, BLOQUE);
    for (size_t k = 0; k < BLOQUE; ++k) columnas[i + k] += bloque[k];
  }
  for (; i < n; ++i) columnas[i] += fila[i];
}

// The 24-bit BMP file of the decoded picture (32-bit, rows top-down) reduced to `destino`: each
// stored pixel is the mean of the source pixels its area covers.
std::vector<BYTE> ArchivoReducido(const BYTE* fuente, int ancho, int alto, POINT destino) {
  const int fila = (destino.x * 3 + 3) & ~3;
  const DWORD pixeles = static_cast<DWORD>(fila) * static_cast<DWORD>(destino.y);
  std::vector<BYTE> archivo(14 + 40 + pixeles, 0);
  BYTE* p = archivo.data();
  auto dword = [](BYTE* at, DWORD v) { std::memcpy(at, &v, 4); };
  p[0] = 'B';
  p[1] = 'M';
  dword(p + 2, static_cast<DWORD>(archivo.size()));
  dword(p + 10, 54);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = destino.x;
  h.biHeight = destino.y;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::memcpy(p + 14, &h, sizeof h);

  std::vector<int> x0(static_cast<size_t>(destino.x) + 1);
  for (int x = 0; x <= destino.x; ++x) x0[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * ancho / destino.x);
  // Each stored row first sums its source rows column by column (all four bytes of a pixel, in one
  // straight run), then each stored pixel sums its columns.
  const size_t bytes_fila = static_cast<size_t>(ancho) * 4;
  std::vector<unsigned> columnas(bytes_fila);
  for (int y = 0; y < destino.y; ++y) {
    const int ya = static_cast<int>(static_cast<long long>(y) * alto / destino.y);
    const int yb = std::max(ya + 1, static_cast<int>(static_cast<long long>(y + 1) * alto / destino.y));
    std::fill(columnas.begin(), columnas.end(), 0u);
    for (int sy = ya; sy < yb; ++sy) SumarFila(columnas.data(), fuente + static_cast<size_t>(sy) * bytes_fila, bytes_fila);
    // Rows bottom-up in the file.
    BYTE* dst = p + 54 + static_cast<size_t>(destino.y - 1 - y) * static_cast<size_t>(fila);
    for (int x = 0; x < destino.x; ++x) {
      const int xa = x0[static_cast<size_t>(x)];
      const int xb = std::max(xa + 1, x0[static_cast<size_t>(x) + 1]);
      // All four sums of a column at once, the fourth unused.
      unsigned suma[4] = {};
      for (const unsigned* col = columnas.data() + static_cast<size_t>(xa) * 4; col < columnas.data() + static_cast<size_t>(xb) * 4; col += 4)
        for (int c = 0; c < 4; ++c) suma[c] += col[c];
      const unsigned n = static_cast<unsigned>(yb - ya) * static_cast<unsigned>(xb - xa);
      for (int c = 0; c < 3; ++c) dst[x * 3 + c] = static_cast<BYTE>((suma[c] + n / 2) / n);
    }
  }
  return archivo;
}

bool Fallo(int texto, HWND owner) {
  ShowMensaje(texto, owner, nullptr, false);
  return false;
}

}  // namespace

POINT TamImagenPropia(int ancho, int alto, POINT mesa) {
  const double limite_x = 2.0 * mesa.x;
  const double limite_y = 2.0 * mesa.y;
  const double factor = std::min({1.0, limite_x / ancho, limite_y / alto});
  return POINT{std::max(1, static_cast<int>(ancho * factor)), std::max(1, static_cast<int>(alto * factor))};
}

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
    if (CommDlgExtendedError() != 0) return Fallo(TEXTO_ILEGIBLE, owner);
    return false;
  }

  HBITMAP imagen = static_cast<HBITMAP>(LoadImage(nullptr, ruta, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  DIBSECTION dib{};
  if (imagen == nullptr || GetObject(imagen, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
      dib.dsBm.bmBitsPixel != 32) {
    if (imagen) DeleteObject(imagen);
    return Fallo(TEXTO_ILEGIBLE, owner);
  }
  const int ancho = dib.dsBm.bmWidth;
  const int alto = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
  if (std::min(ancho, alto) < LADO_MINIMO) {
    DeleteObject(imagen);
    return Fallo(TEXTO_PEQUENA, owner);
  }
  const std::vector<BYTE> archivo =
      ArchivoReducido(static_cast<const BYTE*>(dib.dsBm.bmBits), ancho, alto, TamImagenPropia(ancho, alto, mesa));
  DeleteObject(imagen);

  const std::string libre = NombreLibre(NombreBase(ruta));
  if (static_cast<int>(libre.size()) >= tam ||
      !WriteNewFile(RutaEnImage(libre).c_str(), archivo.data(), static_cast<DWORD>(archivo.size())))
    return Fallo(TEXTO_NO_GUARDADA, owner);
  std::memcpy(nombre, libre.c_str(), libre.size() + 1);
  return true;
}
