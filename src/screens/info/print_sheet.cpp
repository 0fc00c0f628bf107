#include "screens/info/print_sheet.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/globals.h"
#include "base/resource.h"
#include "media/music.h"
#include "screens/common/justified_text.h"
#include "screens/info/print_wait_window.h"
#include "util/app_path.h"
#include "util/control_dc.h"
#include "util/file_io.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "win32/winspool.h"

namespace {

const char* const NOMBRE_DOCUMENTO = "Tresvanda";
constexpr DWORD bmpBannerSuperior = 263;  // 1496 x 243
constexpr DWORD bmpBannerInferior = 264;  // 1496 x 228
constexpr int ANCHO_BANNER = 1496;
constexpr int ALTO_SUPERIOR = 243;
constexpr int ALTO_INFERIOR = 228;
constexpr int MAX_NOMBRE = 70;
constexpr int MAX_DESCRIPCION = 1000;
constexpr int TAM_FORMATO = 1064;
constexpr LONG MAX_LADO = 16384;

struct Dc {
  HDC h = nullptr;
  ~Dc() {
    if (h) DeleteDC(h);
  }
};

// The picture's layout as its file states it, when the page can draw it: an uncompressed 8- or 24-bit
// picture, bottom-up or top-down, of sides 1 .. 16384 (at least one row per strip), whose colour
// table and pixel rows lie within the file.
struct Formato {
  std::unique_ptr<BYTE[]> Info;  // header and colour table, TAM_FORMATO bytes
  DWORD Pixeles = 0;             // offset of the rows in the file
  BITMAPINFOHEADER& Header() const { return *reinterpret_cast<BITMAPINFOHEADER*>(Info.get()); }
};

bool LeerFormato(const ArchivoLectura& archivo, Formato& f) {
  BITMAPFILEHEADER cabecera{};
  BITMAPINFOHEADER h{};
  if (!ReadExact(archivo.h(), &cabecera, sizeof cabecera) || cabecera.bfType != 0x4D42 || !ReadExact(archivo.h(), &h, sizeof h))
    return false;
  if (h.biSize < sizeof h || h.biSize > 1024 || h.biCompression != BI_RGB) return false;
  if (h.biBitCount != 8 && h.biBitCount != 24) return false;
  if (h.biHeight < -MAX_LADO) return false;  // before negating: the lowest LONG has no opposite
  const LONG alto = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biWidth < 1 || h.biWidth > MAX_LADO || alto < 5 || alto > MAX_LADO) return false;
  const DWORD colores = h.biBitCount == 24 ? 0 : (h.biClrUsed == 0 ? 256 : h.biClrUsed);
  if (colores > 256) return false;
  const DWORD tabla = sizeof cabecera + h.biSize;
  const ULONGLONG fila = ((static_cast<ULONGLONG>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  if (cabecera.bfOffBits < tabla + 4 * colores ||
      static_cast<ULONGLONG>(cabecera.bfOffBits) + fila * static_cast<ULONGLONG>(alto) >
          static_cast<ULONGLONG>(std::max<LONGLONG>(FileLength(archivo.h()), 0)))
    return false;
  f.Info.reset(new (std::nothrow) BYTE[TAM_FORMATO]());
  if (!f.Info) return false;
  h.biSize = sizeof h;
  h.biClrUsed = colores;
  h.biSizeImage = 0;
  f.Header() = h;
  f.Pixeles = cabecera.bfOffBits;
  return colores == 0 || (SeekTo(archivo.h(), tabla) && ReadExact(archivo.h(), f.Info.get() + sizeof h, 4 * colores));
}

// A DIB section of `info` selected into `dc`; deselected and deleted at the end of its scope.
class Seccion {
 public:
  Seccion(HDC dc, const BITMAPINFO* info) : m_dc(dc) {
    m_bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (m_bitmap) m_anterior = SelectObject(dc, m_bitmap);
  }
  ~Seccion() {
    if (!m_bitmap) return;
    SelectObject(m_dc, m_anterior);
    DeleteObject(m_bitmap);
  }
  Seccion(const Seccion&) = delete;
  Seccion& operator=(const Seccion&) = delete;
  BYTE* bits() const { return static_cast<BYTE*>(m_bits); }

 private:
  HDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_anterior = nullptr;
  void* m_bits = nullptr;
};

// Banner `id` of the archive stretched onto (x, y, ancho, alto) of the page.
void Banner(HDC impresora, HDC memoria, DWORD id, int x, int y, int ancho, int alto) {
  ControlDC banner;
  if (!banner.LoadResBitmap(id)) return;
  HIMAGE imagen = static_cast<HIMAGE>(banner);
  const BITMAPINFOHEADER& h = *ImageHeader(imagen);
  Seccion seccion(memoria, reinterpret_cast<const BITMAPINFO*>(imagen));
  if (!seccion.bits()) return;
  const int alto_banner = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::memcpy(seccion.bits(), ImagePixels(imagen),
              static_cast<std::size_t>((h.biWidth * h.biBitCount + 31) / 32) * 4 * alto_banner);
  StretchBlt(impresora, x, y, ancho, alto, memoria, 0, 0, h.biWidth, alto_banner, SRCCOPY);
}

void Texto(HDC impresora, UINT id, int max, int alto_fuente, int x, int y, int ancho, int alto) {
  char texto[MAX_DESCRIPCION + 1] = "";
  LoadString(GetModuleHandle(nullptr), id, texto, max + 1);
  DibujarTextoJustificado(impresora, texto, "Arial", 400, alto_fuente, FontColor, false, 0, 0, x, y, ancho, alto);
}

// The page, once the printer and the picture are known to be usable.
void Pagina(HWND espera, HDC impresora, const ArchivoLectura& archivo, Formato& f, int indice) {
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = NOMBRE_DOCUMENTO;
  if (StartDoc(impresora, &doc) <= 0) return;
  StartPage(impresora);
  Dc memoria{CreateCompatibleDC(impresora)};
  SetStretchBltMode(impresora, COLORONCOLOR);
  SetStretchBltMode(memoria.h, COLORONCOLOR);
  const int W = GetDeviceCaps(impresora, HORZRES);
  const int H = GetDeviceCaps(impresora, VERTRES);

  // Each banner spans the page's width unless the page is too low for it.
  const double ft = H >= W * static_cast<double>(ALTO_SUPERIOR) / ANCHO_BANNER ? static_cast<double>(W) / ANCHO_BANNER
                                                                               : static_cast<double>(H) / ALTO_SUPERIOR;
  const double fb = H >= W * static_cast<double>(ALTO_INFERIOR) / ANCHO_BANNER ? static_cast<double>(W) / ANCHO_BANNER
                                                                               : static_cast<double>(H) / ALTO_INFERIOR;
  const int TW = static_cast<int>(ANCHO_BANNER * ft);
  const int TH = static_cast<int>(ALTO_SUPERIOR * ft);
  const int BW = static_cast<int>(ANCHO_BANNER * fb);
  const int BH = static_cast<int>(ALTO_INFERIOR * fb);
  Banner(impresora, memoria.h, bmpBannerSuperior, 0, 0, TW, TH);
  Banner(impresora, memoria.h, bmpBannerInferior, 0, H - BH, BW, BH);

  BITMAPINFOHEADER& h = f.Header();
  const bool arriba_abajo = h.biHeight < 0;
  const int PW = h.biWidth;
  const int PH = arriba_abajo ? -h.biHeight : h.biHeight;
  const double A = H - 2.0 * TH - BH;
  double s = A >= W * static_cast<double>(PH) / PW ? static_cast<double>(W) / PW : A / PH;
  s /= 2;
  const int DW = static_cast<int>(PW * s);
  const int SH = static_cast<int>(PH * s / 5);
  const DWORD R = static_cast<DWORD>(((PW * h.biBitCount + 31) / 32) * 4);
  const int filas = PH / 5;
  // Each strip keeps the file's row order, so a top-down picture prints upright too.
  h.biHeight = arriba_abajo ? -filas : filas;
  {
    Seccion tira(memoria.h, reinterpret_cast<const BITMAPINFO*>(f.Info.get()));
    // A page too low for the banners leaves no room (DW and SH would turn the picture over onto
    // them): the boxes still fill, the picture is left out.
    const bool cabe = DW > 0 && SH > 0 && tira.bits() && SeekTo(archivo.h(), f.Pixeles);
    // Strip 0 holds the file's first rows: the bottom ones, landing lowest, or for a top-down
    // picture the top ones, landing highest. The last PH mod 5 rows of the file are never read.
    for (int i = 0; i < NUM_PROGRESO; ++i) {
      MarcarProgreso(espera, i);
      if (!cabe) continue;
      ReadExact(archivo.h(), tira.bits(), R * static_cast<DWORD>(filas));
      const int banda = arriba_abajo ? i : 4 - i;
      StretchBlt(impresora, TH / 3 + (W - 2 * DW) / 2, (H - 10 * SH) / 2 + SH * banda, DW, SH, memoria.h, 0, 0, PW,
                 filas, SRCCOPY);
    }
  }
  Texto(impresora, IdTextoAnimal(IDS_NOMBRE_ANIMAL, indice, Idioma), MAX_NOMBRE, TH / 4, static_cast<int>((W / 2) * 1.2), 2 * TH,
        W, 2 * TH);
  Texto(impresora, IdTextoAnimal(IDS_DESCRIPCION_ANIMAL, indice, Idioma), MAX_DESCRIPCION, TH / 6, TH / 3, (TH + H) / 2,
        static_cast<int>(W * 0.9), 2 * TH);
  EndPage(impresora);
  EndDoc(impresora);
}

void ImprimirPagina(HWND espera, const char* ruta, int indice) {
  DWORD necesarios = 0;
  DWORD cantidad = 0;
  EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT, nullptr, 5, nullptr, 0, &necesarios, &cantidad);
  if (necesarios == 0) return;
  std::unique_ptr<BYTE[]> lista(new (std::nothrow) BYTE[necesarios]);
  if (!lista || !EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT, nullptr, 5, lista.get(), necesarios,
                              &necesarios, &cantidad) || cantidad == 0)
    return;
  ArchivoLectura archivo(ruta);
  Dc impresora{CreateDC(nullptr, reinterpret_cast<PRINTER_INFO_5*>(lista.get())->pPrinterName, nullptr, nullptr)};
  lista.reset();
  if (!archivo.abierto() || !impresora.h) return;
  // A picture the page cannot draw prints nothing: no document is started for it.
  Formato formato;
  if (!LeerFormato(archivo, formato)) return;
  Pagina(espera, impresora.h, archivo, formato, indice);
}

}  // namespace

void ImprimirInfo(HWND ventana, int indice) {
  HWND espera = AbrirEspera(ventana);
  PauseMusic();
  String ruta(AppPath);
  ruta += "image\\";
  ruta += indice + 1;
  ruta += ".bmp";
  ImprimirPagina(espera, ruta.ptr(), indice);
  ResumeMusic();
  SendMessage(espera, WM_CLOSE, 0, 0);
}
