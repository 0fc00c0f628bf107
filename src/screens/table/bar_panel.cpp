#include "screens/table/bar_panel.h"

#include <algorithm>

#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

ControlDC& Cargar(std::unique_ptr<ControlDC>& tira, DWORD id) {
  tira = std::make_unique<ControlDC>();
  tira->LoadResBitmap(id);
  return *tira;
}

// Every colour of an indexed picture as a dim grey of its brightness, at two fifths of the contrast:
// the faded look of something that cannot be used, darker than the wood around it.
void Agrisar(HIMAGE imagen) {
  if (imagen == nullptr || ImageHeader(imagen)->biBitCount > 8) return;
  const BITMAPINFOHEADER& h = *ImageHeader(imagen);
  const DWORD colores = h.biClrUsed != 0 ? std::min<DWORD>(h.biClrUsed, HIMAGE_PALETTE_ENTRIES) : 1u << h.biBitCount;
  RGBQUAD* paleta = ImagePalette(imagen);
  for (DWORD i = 0; i < colores; ++i) {
    RGBQUAD& c = paleta[i];
    const int brillo = (77 * c.rgbRed + 150 * c.rgbGreen + 29 * c.rgbBlue) >> 8;
    const BYTE gris = static_cast<BYTE>(48 + brillo * 2 / 5);
    c.rgbRed = c.rgbGreen = c.rgbBlue = gris;
  }
}

}  // namespace

HWND CrearBotonPanel(HWND panel, int x, int y, std::unique_ptr<ControlDC>& tira, DWORD id) {
  Cargar(tira, id);
  HWND boton = CreateWindowEx(0, "CZRANIM", "", WS_CHILD | WS_CLIPSIBLINGS, x, y, 50, 50, panel, nullptr,
                              GetModuleHandle(nullptr), nullptr);
  SendMessage(boton, ZRANIM_SETFILAS, 0, 1);
  SendMessage(boton, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(boton, ZRANIM_SETCUADRO, 0, 0);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(*tira)));
  return boton;
}

void CargarTiraGris(std::unique_ptr<ControlDC>& gris, DWORD id) { Agrisar(Cargar(gris, id)); }

void HabilitarBotonPanel(HWND boton, bool habilitado, HIMAGE tira, HIMAGE gris) {
  if ((SendMessage(boton, ZR_GETENABLED, 0, 0) != 0) == habilitado) return;
  // A button disabled lets go of a press or a hover; the change of strip stops any frames running.
  SendMessage(boton, ZR_SETENABLED, 0, habilitado ? 1 : 0);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(habilitado ? tira : gris));
  // Closed, as a button the pointer has not touched yet.
  SendMessage(boton, ZRANIM_SETTAG, 0, 0);
  SendMessage(boton, ZRANIM_SETCUADRO, 0, 0);
}

HWND CrearEtiquetaBarra(HWND barra, int x, int y, std::unique_ptr<ControlDC>& tira, DWORD id) {
  return CrearControl(barra, "CZRANIM", WS_CHILD | WS_VISIBLE, x, y, 0, static_cast<HIMAGE>(Cargar(tira, id)));
}

void MostrarVentana(HWND hwnd, bool mostrar) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               (mostrar ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void MostrarBotones(const HWND* botones, int n, bool mostrar) {
  for (int i = 0; i < n; ++i) MostrarVentana(botones[i], mostrar);
}

bool PunteroDentro(HWND hwnd, int ancho, int alto) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  return p.x >= 0 && p.y >= 0 && p.x <= ancho && p.y <= alto;
}

LRESULT ProcBarra(const Barra& barra, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      barra.Crear(hwnd);
      return 0;
    case WM_PAINT:
      barra.Pintar(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      barra.Abrir();
      return 0;
    case WM_ZRMESSAGE:
      if (wparam == ZR_MOUSEIN && reinterpret_cast<HWND>(lparam) == *barra.Etiqueta) barra.Abrir();
      return 0;
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      barra.EtiquetaDc->reset();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

LRESULT ProcPanel(const Panel& panel, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      panel.Crear(hwnd);
      return 0;
    case WM_PAINT:
      panel.Pintar(hwnd);
      return 0;
    case WM_TIMER:
      panel.Vigilar(hwnd);
      return 0;
    case WM_ZRMESSAGE: {
      HWND boton = reinterpret_cast<HWND>(lparam);
      AnimarBoton(boton, wparam);
      if (wparam == ZRANIM_CLICK) panel.Accion(boton);
      return 0;
    }
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      panel.Destruir();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}
