#include "screens/common/message_window.h"

#include <cstring>
#include <memory>

#include "base/globals.h"
#include "controls/zr_objects.h"
#include "screens/common/justified_text.h"
#include "screens/common/window_drag.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/user.h"

String MsgInput;

namespace {

constexpr DWORD bmpDlgAceptar = 146;
constexpr DWORD bmpDlgCancelar = 147;
constexpr DWORD bmpDlgFondo = 148;
constexpr DWORD bmpDlgTitEsp = 2150;  // + language index

constexpr const char* CLASE = "CWNDMENSAJE";
constexpr DWORD ESTILO = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr int TAM_TEXTO = 200;
constexpr int LARGO_INPUT = 23;
// The answer waits until the window is gone and its owner is back.
constexpr UINT TIEMPO_RESPUESTA = 45;

HINSTANCE Instancia = nullptr;

char Texto[TAM_TEXTO];
HWND HwndOwner = nullptr;
bool ConInput = false;
RespuestaMensaje Callback = nullptr;
bool Respuesta = false;

std::unique_ptr<ControlDC> FondoDc;
std::unique_ptr<ControlDC> AceptarDc;
std::unique_ptr<ControlDC> CancelarDc;
HWND HwndAceptar = nullptr;
HWND HwndCancelar = nullptr;
HWND HwndInput = nullptr;

ArrastreVentana Arrastre;
HPALETTE PaletaGuardada = nullptr;

HWND CrearBoton(HWND hwnd, int x, int y, ControlDC& tira) {
  HWND boton = CreateWindowEx(0, "CZRCOMMAND", nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, x, y, 50, 50, hwnd,
                              nullptr, Instancia, nullptr);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(tira)));
  return boton;
}

void AlCrear(HWND hwnd) {
  PaletaGuardada = nullptr;
  Arrastre = {};
  HwndInput = nullptr;
  if (ConInput) {
    HwndInput = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 20, 160, 225, 24, hwnd, nullptr,
                               Instancia, nullptr);
    SendMessage(HwndInput, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0);
    SendMessage(HwndInput, EM_LIMITTEXT, LARGO_INPUT, 0);
    SetFocus(HwndInput);
  }

  // The title in the current language goes into the background once; its surface then holds OK.
  AceptarDc = std::make_unique<ControlDC>();
  if (AceptarDc->LoadResBitmap(bmpDlgTitEsp + Idioma)) {
    const POINT tam = AceptarDc->tam();
    BitBlt(static_cast<HIMAGE>(*FondoDc), 13, 7, tam.x, tam.y, static_cast<HIMAGE>(*AceptarDc), 0, 0, SRCCOPY);
  }
  AceptarDc->LoadResBitmap(bmpDlgAceptar);
  HwndAceptar = CrearBoton(hwnd, 18, 255, *AceptarDc);

  HwndCancelar = nullptr;
  if (Callback != nullptr) {
    CancelarDc = std::make_unique<ControlDC>();
    CancelarDc->LoadResBitmap(bmpDlgCancelar);
    HwndCancelar = CrearBoton(hwnd, 413, 257, *CancelarDc);
  }
  Respuesta = false;
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  PaintClient(hdc, ps.rcPaint, static_cast<HIMAGE>(*FondoDc), SRCCOPY);
  DibujarTextoJustificado(hdc, Texto, FontName, 400, 24, FontColor, false, 0, 0, 20, 60, 460, 190);
  EndPaint(hwnd, &ps);
}

void Cerrar(HWND hwnd, bool respuesta) {
  Respuesta = respuesta;
  SendMessage(hwnd, WM_CLOSE, 0, 0);
}

LRESULT Tecla(HWND hwnd, WPARAM caracter) {
  if (caracter == 13 || caracter == 27) {
    Cerrar(hwnd, caracter == 13);
    return 1;
  }
  return 0;
}

void Paleta(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  HPALETTE paleta = FondoDc->hpal();
  HPALETTE previa = SelectPalette(hdc, paleta, FALSE);
  if (PaletaGuardada == nullptr)
    PaletaGuardada = previa;
  else if (previa != paleta && previa != PaletaGuardada)
    DeleteObject(previa);
  RealizePalette(hdc);
  FondoDc->RealizarPaleta();
  AceptarDc->RealizarPaleta();
  if (CancelarDc) CancelarDc->RealizarPaleta();
  SendMessage(HwndAceptar, WM_QUERYNEWPALETTE, 0, 0);
  if (HwndCancelar != nullptr) SendMessage(HwndCancelar, WM_QUERYNEWPALETTE, 0, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  ReleaseDC(hwnd, hdc);
}

void CALLBACK Responder(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  // The callback may open the next message: it finds the state free.
  HWND owner = HwndOwner;
  RespuestaMensaje callback = Callback;
  HwndOwner = nullptr;
  Callback = nullptr;
  if (owner != nullptr) EnableWindow(owner, TRUE);
  if (callback != nullptr) callback(Respuesta);
}

// The input box's line, read before the box goes with its parent.
void GuardarInput() {
  const int largo = static_cast<int>(SendMessage(HwndInput, EM_LINELENGTH, 0, 0));
  MsgInput.Resize(largo + 1);
  int copiados = 0;
  // The request takes the room in the buffer's first word, so an empty line is not asked for.
  if (largo > 0) {
    const WORD sitio = static_cast<WORD>(largo);
    std::memcpy(MsgInput.ptr(), &sitio, sizeof sitio);
    copiados = static_cast<int>(SendMessage(HwndInput, EM_GETLINE, 0, reinterpret_cast<LPARAM>(MsgInput.ptr())));
  }
  MsgInput[copiados] = '\0';
}

void AlDestruir(HWND hwnd) {
  AceptarDc.reset();
  CancelarDc.reset();
  if (PaletaGuardada != nullptr) {
    HDC hdc = GetDC(hwnd);
    SelectPalette(hdc, PaletaGuardada, FALSE);
    ReleaseDC(hwnd, hdc);
    PaletaGuardada = nullptr;
  }
  FondoDc.reset();
  if (ConInput && HwndInput != nullptr) GuardarInput();
  HwndAceptar = HwndCancelar = HwndInput = nullptr;
  SetTimer(nullptr, 0, TIEMPO_RESPUESTA, Responder);
}

LRESULT CALLBACK MensajeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      AlCrear(hwnd);
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_ZRMESSAGE: {
      const HWND boton = reinterpret_cast<HWND>(lparam);
      if (wparam == ZRCOMMAND_CLICK && boton != nullptr && (boton == HwndAceptar || boton == HwndCancelar))
        Cerrar(hwnd, boton == HwndAceptar);
      return 0;
    }
    case WM_ZRKEYPREVIEW:
    case WM_CHAR:
      return Tecla(hwnd, wparam);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      ArrastrarVentana(Arrastre, hwnd, message, lparam);
      return 0;
    case WM_QUERYNEWPALETTE:
      Paleta(hwnd);
      return TRUE;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wparam) != hwnd) Paleta(hwnd);
      return 0;
    case WM_CLOSE:
      if (HwndOwner != nullptr) SetForegroundWindow(HwndOwner);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      AlDestruir(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

void ShowMensaje(int idTexto, HWND owner, RespuestaMensaje callback, bool conInput) {
  FondoDc = std::make_unique<ControlDC>();
  FondoDc->LoadResBitmap(bmpDlgFondo);
  const POINT tam = FondoDc->tam();
  RECT marco{0, 0, tam.x, tam.y};
  AdjustWindowRect(&marco, ESTILO, FALSE);
  const int ancho = marco.right - marco.left;
  const int alto = marco.bottom - marco.top;

  Texto[0] = '\0';
  LoadString(Instancia, static_cast<UINT>(idTexto + Idioma), Texto, TAM_TEXTO);

  HwndOwner = owner;
  ConInput = conInput;
  Callback = callback;
  if (owner != nullptr) EnableWindow(owner, FALSE);
  CreateWindowEx(0, CLASE, "", ESTILO, (GetSystemMetrics(SM_CXSCREEN) - ancho) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - alto) / 2, ancho, alto, owner, nullptr, Instancia, nullptr);
}

bool RegistrarMensaje(HINSTANCE instance) {
  Instancia = instance;
  return RegistrarVentana(instance, CLASE, MensajeProc);
}
