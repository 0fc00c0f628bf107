#include "screens/newgame/new_game_thumbnail.h"

#include <new>

#include "base/globals.h"
#include "controls/zr_objects.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/puzzle_state.h"
#include "screens/newgame/image_preview_window.h"
#include "screens/newgame/new_game_window.h"
#include "screens/newgame/picture_cell.h"
#include "util/image_loader.h"
#include "util/image_ops.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

namespace {

constexpr int SLOT_FORMATO = 0;
constexpr int SLOT_PIXELES = 1;
constexpr int SLOT_DRAWDIB = 2;
constexpr int SLOT_PULSADA = 3;
constexpr int TAM_FORMATO = 1064;
constexpr int MAX_ANCHO = 82;
constexpr int MAX_ALTO = 123;

// The selection frame's pen, shared by the five thumbnails.
HPEN PlumaMarco = nullptr;

template <typename T>
T Slot(HWND hwnd, int slot) {
  return reinterpret_cast<T>(GetWindowLongPtr(hwnd, slot * static_cast<int>(sizeof(LONG_PTR))));
}
void PonerSlot(HWND hwnd, int slot, LONG_PTR valor) {
  SetWindowLongPtr(hwnd, slot * static_cast<int>(sizeof(LONG_PTR)), valor);
}

BITMAPINFOHEADER* FormatoMiniatura(HWND hwnd) { return Slot<BITMAPINFOHEADER*>(hwnd, SLOT_FORMATO); }
BYTE* Pixeles(HWND hwnd) { return Slot<BYTE*>(hwnd, SLOT_PIXELES); }
bool Pulsada(HWND hwnd) { return GetWindowLongPtr(hwnd, SLOT_PULSADA * static_cast<int>(sizeof(LONG_PTR))) != 0; }
int Indice(HWND hwnd) { return GetDlgCtrlID(hwnd) - ID_PESTANA; }

void LiberarPixeles(HWND hwnd) {
  delete[] Pixeles(hwnd);
  PonerSlot(hwnd, SLOT_PIXELES, 0);
}

void Crear(HWND hwnd) {
  PonerSlot(hwnd, SLOT_FORMATO, reinterpret_cast<LONG_PTR>(new BYTE[TAM_FORMATO]()));
  PonerSlot(hwnd, SLOT_PIXELES, 0);
  PonerSlot(hwnd, SLOT_DRAWDIB, reinterpret_cast<LONG_PTR>(DrawDibOpen()));
  PonerSlot(hwnd, SLOT_PULSADA, 0);
  if (PlumaMarco == nullptr) PlumaMarco = CreatePen(PS_SOLID, 2, FontColor);
}

void Destruir(HWND hwnd) {
  DrawDibClose(Slot<HDRAWDIB>(hwnd, SLOT_DRAWDIB));
  delete[] reinterpret_cast<BYTE*>(FormatoMiniatura(hwnd));
  LiberarPixeles(hwnd);
  PonerSlot(hwnd, SLOT_FORMATO, 0);
  PonerSlot(hwnd, SLOT_DRAWDIB, 0);
  if (PlumaMarco != nullptr) {
    DeleteObject(PlumaMarco);
    PlumaMarco = nullptr;
  }
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (Pixeles(hwnd) != nullptr) {
    const BITMAPINFOHEADER* f = FormatoMiniatura(hwnd);
    const int w = f->biWidth;
    const int h = f->biHeight;
    const int x = (ANCHO_MINIATURA - w) / 2;
    const int y = (ALTO_MINIATURA - h) / 2;
    DrawDibDraw(Slot<HDRAWDIB>(hwnd, SLOT_DRAWDIB), dc, x, y, w, h, FormatoMiniatura(hwnd), Pixeles(hwnd), 0, 0, w, h, 0);
    MarcarImagenCelda(dc, x, y, w, h, PlumaMarco, Pulsada(hwnd) || Indice(hwnd) == ImagenSeleccionada);
  }
  // Around the picture the window's background shows through, taken at the same place.
  FondoCelda(hwnd, dc, ps.rcPaint, FondoNewDc ? static_cast<HIMAGE>(*FondoNewDc) : nullptr, 0);
  EndPaint(hwnd, &ps);
}

void Soltar(HWND hwnd, POINT p) {
  if (!Pulsada(hwnd)) return;
  if (SoundClick != nullptr)
    PlaySound(static_cast<LPCSTR>(SoundClick), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
  ReleaseCapture();
  PonerSlot(hwnd, SLOT_PULSADA, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (p.x < 0 || p.x >= ANCHO_MINIATURA || p.y < 0 || p.y >= ALTO_MINIATURA) return;
  InvalidateRect(HwndMiniatura[ImagenSeleccionada], nullptr, FALSE);
  InvalidateRect(hwnd, nullptr, FALSE);
  ImagenSeleccionada = Indice(hwnd);
  AplicarImagenSeleccionada();
}

}  // namespace

bool MiniaturaConImagen(HWND miniatura) { return Pixeles(miniatura) != nullptr; }

void LlenarMiniatura(HWND miniatura, const char* ruta) {
  ImageLoader imagen;
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(FormatoMiniatura(miniatura));
  if (!imagen.OpenImageFile(ruta) || info == nullptr || !imagen.FillBitmapInfoStruct(info)) {
    LiberarPixeles(miniatura);
    InvalidateRect(miniatura, nullptr, FALSE);
    return;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  const double ancho = h.biWidth;
  const double alto = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const double factor = alto * MAX_ANCHO / ancho > MAX_ALTO ? MAX_ALTO / alto : MAX_ANCHO / ancho;
  h.biWidth = static_cast<LONG>(ancho * factor);
  h.biHeight = static_cast<LONG>(alto * factor);
  h.biSizeImage = 0;
  LiberarPixeles(miniatura);
  const DWORD bytes = GetDibSize(&h);
  BYTE* pixeles = bytes == 0xFFFFFFFFu ? nullptr : new (std::nothrow) BYTE[bytes];
  if (pixeles != nullptr && !imagen.GetDibFromFile(h.biWidth, h.biHeight, pixeles)) {
    delete[] pixeles;
    pixeles = nullptr;
  }
  PonerSlot(miniatura, SLOT_PIXELES, reinterpret_cast<LONG_PTR>(pixeles));
  InvalidateRect(miniatura, nullptr, FALSE);
}

LRESULT CALLBACK PrevFsWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir(hwnd);
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      if (Pixeles(hwnd) != nullptr && !Pulsada(hwnd)) {
        SetCapture(hwnd);
        PonerSlot(hwnd, SLOT_PULSADA, 1);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      Soltar(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_LBUTTONDBLCLK: {
      char ruta[MAX_PATH];
      if (SelectorConImagen() && ilActual.GetImageFileName(ruta, sizeof ruta) > 0) ShowImgPrev(HwndNew, ruta);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}
