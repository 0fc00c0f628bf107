#include "screens/newgame/image_preview_window.h"

#include <memory>
#include <new>

#include "util/image_loader.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

const char* const CLASE_IMGPREV = "CWNDIMGPREV";

// One preview at a time: what it shows and whom it disabled.
HWND OwnerPrev = nullptr;
std::unique_ptr<BYTE[]> FormatoPrev;
std::unique_ptr<BYTE[]> PixelesPrev;
HDRAWDIB DrawDibPrev = nullptr;

BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(FormatoPrev.get()); }

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (PixelesPrev) {
    const int w = Header()->biWidth;
    const int h = Header()->biHeight;
    DrawDibDraw(DrawDibPrev, dc, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                h, Header(), PixelesPrev.get(), 0, 0, w, h, 0);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK ImgPrevWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      DrawDibPrev = DrawDibOpen();
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      SetForegroundWindow(OwnerPrev);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      EnableWindow(OwnerPrev, TRUE);
      DrawDibClose(DrawDibPrev);
      DrawDibPrev = nullptr;
      FormatoPrev.reset();
      PixelesPrev.reset();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

bool RegistrarImgPrev(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ImgPrevWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = CLASE_IMGPREV;
  return RegisterClass(&wc) != 0;
}

void ShowImgPrev(HWND owner, const char* ruta) {
  ImageLoader imagen;
  if (!imagen.OpenImageFile(ruta)) return;
  std::unique_ptr<BYTE[]> formato(new (std::nothrow) BYTE[1064]());
  if (!formato || !imagen.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(formato.get()))) return;
  BITMAPINFOHEADER& h = *reinterpret_cast<BITMAPINFOHEADER*>(formato.get());
  const double ancho = h.biWidth;
  const double alto = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const double pantalla_x = GetSystemMetrics(SM_CXSCREEN);
  const double pantalla_y = GetSystemMetrics(SM_CYSCREEN);
  const double factor = pantalla_y < pantalla_x * alto / ancho ? pantalla_y / alto : pantalla_x / ancho;
  h.biWidth = static_cast<LONG>(ancho * factor);
  h.biHeight = static_cast<LONG>(alto * factor);
  h.biSizeImage = 0;
  const DWORD bytes = GetDibSize(&h);
  std::unique_ptr<BYTE[]> pixeles(bytes == 0xFFFFFFFFu ? nullptr : new (std::nothrow) BYTE[bytes]());
  if (!pixeles) return;
  // Rows that cannot be read stay black.
  imagen.GetDibFromFile(h.biWidth, h.biHeight, pixeles.get());
  FormatoPrev = std::move(formato);
  PixelesPrev = std::move(pixeles);
  OwnerPrev = owner;
  EnableWindow(owner, FALSE);
  CreateWindowEx(0, CLASE_IMGPREV, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME, 0, 0, 100,
                 100, owner, nullptr, GetModuleHandle(nullptr), nullptr);
}
