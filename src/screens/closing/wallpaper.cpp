#include "screens/closing/wallpaper.h"

#include <cstring>
#include <vector>

#include "base/globals.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/honor_window.h"
#include "screens/common/message_window.h"
#include "util/debug.h"
#include "util/file_io.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/registry.h"
#include "win32/user.h"

namespace {

constexpr int TEXTO_PREGUNTA_FONDO = 140;
constexpr const char* NOMBRE_FONDO = "\\Velmora.bmp";
constexpr UINT AVISOS_FONDO = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;
constexpr DWORD TAM_CABECERA_ARCHIVO = 14;
constexpr DWORD TAM_INFO_COMPLETA = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);  // 1064

void Poner32(BYTE* destino, DWORD valor) {
  for (int k = 0; k < 4; ++k) destino[k] = static_cast<BYTE>(valor >> (8 * k));
}

}  // namespace

bool EscribirFondo(const char* nombre) {
  alignas(BITMAPINFOHEADER) BYTE bloque[TAM_INFO_COMPLETA] = {};
  auto* info = reinterpret_cast<BITMAPINFO*>(bloque);
  if (!ilActual.FillBitmapInfoStruct(info)) return false;
  BITMAPINFOHEADER& cabecera = info->bmiHeader;

  // Fitted to the screen in proportion: the width fills it unless the height would overflow.
  const double ancho = cabecera.biWidth;
  const double alto = cabecera.biHeight < 0 ? -static_cast<double>(cabecera.biHeight) : cabecera.biHeight;
  const double factor = ScreenTam.y >= ScreenTam.x * alto / ancho ? ScreenTam.x / ancho : ScreenTam.y / alto;
  cabecera.biWidth = static_cast<LONG>(ancho * factor);
  cabecera.biHeight = static_cast<LONG>(alto * factor);
  cabecera.biSizeImage = 0;
  if (cabecera.biWidth < 1 || cabecera.biHeight < 1) return false;

  const DWORD colores = cabecera.biBitCount <= 8 ? 1u << cabecera.biBitCount : 0;
  const DWORD pixeles = GetDibSize(&cabecera);
  const DWORD inicio = TAM_CABECERA_ARCHIVO + sizeof(BITMAPINFOHEADER) + 4 * colores;
  if (pixeles == 0xFFFFFFFFu || pixeles > 0xFFFFFFFFu - inicio) return false;
  std::vector<BYTE> archivo(inicio + pixeles);
  archivo[0] = 'B';
  archivo[1] = 'M';
  Poner32(&archivo[2], inicio + pixeles);
  Poner32(&archivo[10], inicio);
  std::memcpy(&archivo[TAM_CABECERA_ARCHIVO], bloque, inicio - TAM_CABECERA_ARCHIVO);
  if (!ilActual.GetDibFromFile(cabecera.biWidth, cabecera.biHeight, &archivo[inicio])) return false;
  return WriteWholeFile(nombre, archivo.data(), static_cast<DWORD>(archivo.size()));
}

void PreguntarFondo() {
  // The background window hidden as it is destroyed (the player quit during the closing screens):
  // nobody is left to ask, and the chain ends with the program.
  if (!IsWindowVisible(HwndPrincipal)) return;
  ShowMensaje(TEXTO_PREGUNTA_FONDO, HwndPrincipal, ContestarFondo, false);
}

void ContestarFondo(bool si) {
  if (si) PonerFondo();
  VerificarNuevaPuntuacion();
}

bool RutaFondo(char* ruta, unsigned tam) {
  const UINT largo = GetWindowsDirectory(ruta, tam);
  if (largo == 0 || largo + std::strlen(NOMBRE_FONDO) >= tam) return false;
  std::strcat(ruta, NOMBRE_FONDO);
  return true;
}

void PonerFondo() {
  char nombre[MAX_PATH] = {};
  if (!RutaFondo(nombre, sizeof nombre)) return;
  // An old copy made read-only is replaced all the same.
  SetFileAttributes(nombre, FILE_ATTRIBUTE_NORMAL);
  // Nothing of the desktop changes unless the whole picture is on the disk.
  if (!EscribirFondo(nombre)) {
    DebugStop(true, "no se pudo escribir el fondo de escritorio");
    return;
  }
  // "None" first, so the desktop takes the picture again even under the same name.
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), AVISOS_FONDO);
  HKEY clave = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &clave) == ERROR_SUCCESS) {
    RegSetValueEx(clave, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2);
    RegCloseKey(clave);
  }
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, nombre, AVISOS_FONDO);
}
