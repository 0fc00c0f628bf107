#include "puzzle/preview_window.h"

#include <cstring>
#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "puzzle/puzzle_state.h"
#include "util/control_dc.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndPrevLupa = nullptr;

namespace {

constexpr const char* CLASE_LUPA = "CWNDPREVLUPA";
constexpr int ID_CERRAR = 10;
constexpr POINT POS_IMAGEN{4, 35};
constexpr POINT MOSAICO_TITULO{30, 31};
constexpr int TAM_CABECERA = 1064;  // information header and colour table
constexpr int MAX_TEXTO_LEIDO = 40;

alignas(BITMAPINFOHEADER) BYTE Cabecera[TAM_CABECERA];
std::unique_ptr<BYTE[]> Imagen;
char Titulo[MAX_TITULO_LUPA + 1] = {};
int LargoTitulo = 0;
std::unique_ptr<ControlDC> TituloDc;
std::unique_ptr<ControlDC> CerrarDc;
HWND HwndCerrar = nullptr;
HFONT Fuente = nullptr;
HDRAWDIB DrawDib = nullptr;
bool Arrastrando = false;
POINT UltimoCursor{};

BITMAPINFOHEADER& Info() { return *reinterpret_cast<BITMAPINFOHEADER*>(Cabecera); }

void CabeceraVacia() {
  std::memset(Cabecera, 0, sizeof Cabecera);
  BITMAPINFOHEADER& h = Info();
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = ANCHO_VENTANA_PREVIEW;
  h.biHeight = ALTO_VENTANA_PREVIEW;
  h.biPlanes = 1;
  h.biBitCount = 8;
}

void Ocultar(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void Crear(HWND hwnd) {
  CabeceraVacia();
  TituloDc = std::make_unique<ControlDC>();
  TituloDc->LoadResBitmap(bmpWndBoxsMosaicoBarra);
  CerrarDc = std::make_unique<ControlDC>();
  CerrarDc->LoadResBitmap(bmpWndBoxsCerrar);
  DrawDib = DrawDibOpen();
  Arrastrando = false;
  RECT r;
  GetWindowRect(hwnd, &r);
  HwndCerrar = CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, (r.right - r.left) - 30, 0,
                            ID_CERRAR, static_cast<HIMAGE>(*CerrarDc));
  Titulo[0] = '\0';
  LargoTitulo = 0;
  Fuente = CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
}

void Destruir() {
  Imagen.reset();
  TituloDc.reset();
  CerrarDc.reset();
  DrawDibClose(DrawDib);
  DrawDib = nullptr;
  DeleteObject(Fuente);
  Fuente = nullptr;
  HwndPrevLupa = nullptr;
}

LRESULT FijarTexto(HWND hwnd, const char* texto) {
  DebugStop(texto == nullptr, "el texto de la vista previa es nulo");
  if (texto == nullptr) return FALSE;
  LargoTitulo = static_cast<int>(strnlen(texto, MAX_TITULO_LUPA));
  std::memcpy(Titulo, texto, static_cast<size_t>(LargoTitulo));
  Titulo[LargoTitulo] = '\0';
  InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

LRESULT LeerTexto(WPARAM tam, char* buffer) {
  DebugStop(buffer == nullptr, "el buffer del texto de la vista previa es nulo");
  if (buffer == nullptr || tam == 0) return 0;
  int n = LargoTitulo < MAX_TEXTO_LEIDO ? LargoTitulo : MAX_TEXTO_LEIDO;
  if (static_cast<WPARAM>(n) > tam - 1) n = static_cast<int>(tam - 1);
  std::memcpy(buffer, Titulo, static_cast<size_t>(n));
  buffer[n] = '\0';
  return 0;
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  for (int x = ps.rcPaint.left; x < ps.rcPaint.right; x += MOSAICO_TITULO.x) {
    BitBlt(hdc, x, 0, MOSAICO_TITULO.x, MOSAICO_TITULO.y, static_cast<HIMAGE>(*TituloDc), 0, 0, SRCCOPY);
  }
  if (LargoTitulo > 0) {
    SetTextColor(hdc, FontColor);
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ anterior = SelectObject(hdc, Fuente);
    TextOut(hdc, 10, 5, Titulo, LargoTitulo);
    SelectObject(hdc, anterior);
  }
  if (Imagen) {
    DrawDibDraw(DrawDib, hdc, POS_IMAGEN.x, POS_IMAGEN.y, Info().biWidth, Info().biHeight, &Info(), Imagen.get(), 0, 0,
                Info().biWidth, Info().biHeight, 0);
  }
  EndPaint(hwnd, &ps);
}

void Mover(HWND hwnd) {
  if (!Arrastrando) return;
  POINT p;
  GetCursorPos(&p);
  if (p.x == UltimoCursor.x && p.y == UltimoCursor.y) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  SetWindowPos(hwnd, nullptr, r.left + p.x - UltimoCursor.x, r.top + p.y - UltimoCursor.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING);
  UltimoCursor = p;
}

void Paleta(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  DrawDibRealize(DrawDib, hdc, FALSE);
  ReleaseDC(hwnd, hdc);
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK LupaWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_SETTEXT:
      return FijarTexto(hwnd, reinterpret_cast<const char*>(lparam));
    case WM_GETTEXT:
      return LeerTexto(wparam, reinterpret_cast<char*>(lparam));
    case WM_CLOSE:
      Ocultar(hwnd);
      return 0;
    case WM_ZRMESSAGE:
      if (wparam == ZRCOMMAND_CLICK) Ocultar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      if (!Arrastrando) {
        Arrastrando = true;
        GetCursorPos(&UltimoCursor);
        SetCapture(hwnd);
      }
      return 0;
    case WM_MOUSEMOVE:
      Mover(hwnd);
      return 0;
    case WM_LBUTTONUP:
      if (Arrastrando) {
        Arrastrando = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (Arrastrando && reinterpret_cast<HWND>(lparam) != hwnd) Arrastrando = false;
      return 0;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wparam) == hwnd) return 0;
      [[fallthrough]];
    case WM_QUERYNEWPALETTE:
      Paleta(hwnd);
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

POINT TamPreview(POINT imagen) {
  if (imagen.x <= 0 || imagen.y <= 0) return POINT{ANCHO_VENTANA_PREVIEW, ALTO_VENTANA_PREVIEW};
  const double factor = imagen.y * static_cast<double>(ANCHO_VENTANA_PREVIEW) / imagen.x <= ALTO_VENTANA_PREVIEW
                            ? static_cast<double>(ANCHO_VENTANA_PREVIEW) / imagen.x
                            : static_cast<double>(ALTO_VENTANA_PREVIEW) / imagen.y;
  return POINT{static_cast<LONG>(imagen.x * factor), static_cast<LONG>(imagen.y * factor)};
}

bool RegistrarLupa(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = LupaWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = CLASE_LUPA;
  return RegisterClass(&wc) != 0;
}

void ShowLupa(HWND principal) {
  HwndPrevLupa = CreateWindowEx(0, CLASE_LUPA, "", WS_POPUP, ScreenTam.x / 4, ScreenTam.y / 2, ANCHO_VENTANA_PREVIEW,
                                211, principal, nullptr, GetModuleHandle(nullptr), nullptr);
}

void ActualizarLupa() {
  if (HwndPrevLupa == nullptr) return;
  Ocultar(HwndPrevLupa);
  Imagen.reset();
  POINT tam{ANCHO_VENTANA_PREVIEW, ALTO_VENTANA_PREVIEW};
  const POINT original = ilActual.GetSize();
  if (original.x > 0 && original.y != 0 && ilActual.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(Cabecera))) {
    // Top-down pictures are shown as bottom-up rows like the rest.
    tam = TamPreview(POINT{original.x, original.y < 0 ? -original.y : original.y});
    DebugStop(tam.x >= 241, "el ancho de la vista previa supera el de la ventana");
    DebugStop(tam.y >= 181, "el alto de la vista previa supera el de la ventana");
    Info().biWidth = tam.x;
    Info().biHeight = tam.y;
    Info().biCompression = BI_RGB;
    Info().biSizeImage = GetDibSize(&Info());
    Imagen = std::make_unique<BYTE[]>(Info().biSizeImage);
    if (!ilActual.GetDibFromFile(tam.x, tam.y, Imagen.get())) Imagen.reset();
  } else {
    CabeceraVacia();
  }
  SetWindowPos(HwndPrevLupa, nullptr, 0, 0, tam.x + 8, tam.y + 39, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(HwndCerrar, nullptr, tam.x - 22, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(HwndPrevLupa, nullptr, TRUE);
}
