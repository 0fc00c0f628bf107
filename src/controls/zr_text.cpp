// CZRTXT: a one-line text label over the parent's own background picture, with an optional drop
// shadow, its own colours and a bolder weight while the pointer is over it. It sizes itself to its
// text: the larger extent of the two weights plus the shadow offset, so hovering never resizes it.

#include <algorithm>
#include <string>

#include "controls/zr_objects.h"
#include "controls/zr_procs.h"
#include "controls/zr_window.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "win32/gdi.h"

namespace zr {

namespace {

// The limit includes the terminator, so the longest accepted text has 199 characters and the
// longest face name 99.
constexpr int MAX_TEXTO = 200;
constexpr int MAX_FUENTE = 100;

// The two fonts belong to this block, are replaced by Layout and are deleted with it. The
// background is only a handle received from the parent and is not deleted here. While ready is
// false the label neither draws its text nor reacts to the pointer.
struct DatosTxt {
  bool enabled = true;
  bool hover = false;
  bool captured = false;
  HIMAGE background = nullptr;
  bool hasText = false;
  std::string text;  // textLength = text.size() + 1 once set
  bool shadow = false;
  bool hasFace = false;
  std::string faceName;
  int fontHeight = 10;
  COLORREF shadowColor = 0x000000;
  COLORREF textColor = 0xFFFFFF;
  COLORREF disabledColor = 0xA4A0A0;
  // Serves three purposes: the shadow's distance, the shift of the pressed text and the extra room
  // in the window's size, which is added even with the shadow off.
  int shadowOffset = 2;
  bool ready = false;
  int weight = 400;
  int hoverWeight = 700;
  HFONT font = nullptr;
  HFONT hoverFont = nullptr;

  ~DatosTxt() {
    if (font != nullptr) DeleteObject(font);
    if (hoverFont != nullptr) DeleteObject(hoverFont);
  }
};

bool CrearFuente(HFONT& fuente, const DatosTxt& d, int peso) {
  // The old font goes first and the variable is overwritten at once, so after a failure it holds
  // null rather than a deleted handle.
  if (fuente != nullptr) DeleteObject(fuente);
  fuente = CreateFont(d.fontHeight, 0, 0, 0, peso, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, d.faceName.c_str());
  return fuente != nullptr;
}

SIZE Medir(HDC hdc, HFONT fuente, const std::string& texto) {
  SIZE tam{0, 0};
  HGDIOBJ previa = SelectObject(hdc, fuente);
  GetTextExtentPoint32(hdc, texto.c_str(), static_cast<int>(texto.size()), &tam);
  // Putting the earlier font back leaves fuente free to be deleted at the next layout.
  SelectObject(hdc, previa);
  return tam;
}

void Layout(HWND hwnd, DatosTxt& d) {
  // Cleared first, so that each way out below leaves the label inactive unless all the conditions
  // are met.
  d.ready = false;
  // A face name must have been set, though it may be an empty one.
  if (!d.hasText || !d.hasFace) return;
  HDC hdc = GetDC(hwnd);
  // If the first font fails the second is not attempted, and the null in font stops the measuring
  // below.
  if (CrearFuente(d.font, d, d.weight)) CrearFuente(d.hoverFont, d, d.hoverWeight);
  if (d.font != nullptr && d.hoverFont != nullptr && !d.text.empty()) {
    const SIZE a = Medir(hdc, d.font, d.text);
    const SIZE b = Medir(hdc, d.hoverFont, d.text);
    // The wider and taller of the two weights wins: 80 by 16 and 88 by 16 with an offset of 2 give
    // a window of 90 by 18.
    const LONG ancho = std::max(a.cx, b.cx);
    const LONG alto = std::max(a.cy, b.cy);
    // Without a background, or with an extent under 2 pixels, the window keeps its earlier size.
    if (ancho >= 2 && alto >= 2 && d.background != nullptr) {
      d.ready = true;
      Redimensionar(hwnd, ancho + d.shadowOffset, alto + d.shadowOffset);
    }
    Repintar(hwnd);
  }
  ReleaseDC(hwnd, hdc);
}

// A zero-terminated text of fewer than `limite` characters from the caller, or false.
bool Copiar(LPARAM lparam, int limite, bool vacio_valido, const char* mensaje, std::string& destino) {
  const char* fuente = reinterpret_cast<const char*>(lparam);
  DebugStop(fuente == nullptr, "Puntero al buffer de texto invalido");
  if (fuente == nullptr) return false;
  int n = 0;
  while (n < limite && fuente[n] != '\0') ++n;
  // Reaching the limit means no terminator was found in time: with a limit of 200, a text of 199
  // characters passes and one of 200 is refused. The target is written only after this test.
  const bool valido = n < limite && (vacio_valido || n > 0);
  DebugStop(!valido, mensaje);
  if (!valido) return false;
  destino.assign(fuente, static_cast<std::size_t>(n));
  return true;
}

LRESULT LeerTexto(const DatosTxt& d, WPARAM tam, LPARAM lparam) {
  char* destino = reinterpret_cast<char*>(lparam);
  // The count takes in the terminator, so "Hola" needs 5 bytes. Before a text has been set it is 0
  // and nothing is written.
  const std::size_t largo = d.hasText ? d.text.size() + 1 : 0;
  if (destino != nullptr) std::copy_n(d.text.c_str(), std::min<std::size_t>(largo, tam), destino);
  return 1;
}

// A size or weight out of its range is reported and still taken.
LRESULT FijarMedida(HWND hwnd, DatosTxt& d, int& medida, int v, int minimo, int maximo, const char* error) {
  DebugStop(v < minimo || v > maximo, error);
  // medida refers to a field of d, so it has to be set before Layout measures with it.
  medida = v;
  Layout(hwnd, d);
  return 1;
}

LRESULT Mensaje(HWND hwnd, DatosTxt& d, UINT message, WPARAM wparam, LPARAM lparam) {
  const int v = static_cast<int>(lparam);
  switch (message) {
    case ZR_GETENABLED: return d.enabled ? 1 : 0;
    case ZR_SETENABLED: return HabilitarControl(hwnd, d, lparam != 0, false);
    case ZR_GETDC: return reinterpret_cast<LRESULT>(d.background);
    case ZR_SETDC:
      d.background = reinterpret_cast<HIMAGE>(lparam);
      DebugStop(d.background == nullptr, "hdc invalido");
      Layout(hwnd, d);
      return 1;
    case ZRTXT_GETLETRASOMB: return d.shadow ? 1 : 0;
    case ZRTXT_SETLETRASOMB: d.shadow = lparam != 0; Layout(hwnd, d); return 1;
    case ZRTXT_GETBACKCOLOR: return static_cast<LRESULT>(d.shadowColor);
    case ZRTXT_SETBACKCOLOR: d.shadowColor = static_cast<COLORREF>(lparam); Repintar(hwnd); return 1;
    case ZRTXT_GETFORECOLOR: return static_cast<LRESULT>(d.textColor);
    case ZRTXT_SETFORECOLOR: d.textColor = static_cast<COLORREF>(lparam); Repintar(hwnd); return 1;
    case ZRTXT_GETDISABLECOLOR: return static_cast<LRESULT>(d.disabledColor);
    case ZRTXT_SETDISABLECOLOR: d.disabledColor = static_cast<COLORREF>(lparam); Repintar(hwnd); return 1;
    case ZRTXT_GETDELAYSOMBRA: return d.shadowOffset;
    case ZRTXT_SETDELAYSOMBRA:
      return FijarMedida(hwnd, d, d.shadowOffset, v, 1, 20, "delay de la sombra fuera de rango");
    case ZRTXT_GETFONTSIZE: return d.fontHeight;
    case ZRTXT_SETFONTSIZE:
      return FijarMedida(hwnd, d, d.fontHeight, v, 0, 400, "Tama\xF1o de fuente sale del rango permitido");
    case ZRTXT_GETWEIGHTLIGHT: return d.weight;
    case ZRTXT_SETWEIGHTLIGHT: return FijarMedida(hwnd, d, d.weight, v, 0, 1000, "tama\xF1o de fuente invalido");
    case ZRTXT_GETWEIGHTBOLD: return d.hoverWeight;
    case ZRTXT_SETWEIGHTBOLD: return FijarMedida(hwnd, d, d.hoverWeight, v, 0, 1000, "tama\xF1o de fuente invalido");
    case ZRTXT_GETTEXT: return LeerTexto(d, wparam, lparam);
    case ZRTXT_SETTEXT:
      // A refused text leaves the previous one in place.
      if (!Copiar(lparam, MAX_TEXTO, false, "Este buffer probablemente es invalido (\xBFno es NULL terminated?)", d.text))
        return 0;
      d.hasText = true;
      Layout(hwnd, d);
      return 1;
    case ZRTXT_SETFONT:
      if (!Copiar(lparam, MAX_FUENTE, true, "Este buffer probablemente es invalido (no es NULL terminated)", d.faceName))
        return 0;
      d.hasFace = true;
      Layout(hwnd, d);
      return 1;
    default: return 1;
  }
}

void Pintar(HWND hwnd, const DatosTxt& d) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!d.ready) {
    PaintClient(hdc, ps.rcPaint, nullptr, SRCCOPY);
    EndPaint(hwnd, &ps);
    return;
  }
  // The parent's background exactly behind the control.
  RECT r;
  GetWindowRect(hwnd, &r);
  // Turns the window's screen rectangle into the parent's client coordinates, where the background
  // picture is laid out. A label at (40, 30) copies from (40, 30) of that picture, and reading the
  // position at each paint keeps this right after the parent moves it.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  BitBlt(hdc, 0, 0, r.right - r.left, r.bottom - r.top, d.background, r.left, r.top, SRCCOPY);
  // Otherwise each letter's cell would be filled with a solid colour over the picture.
  SetBkMode(hdc, TRANSPARENT);
  // Dragging off the label while holding the button shows it unpressed, and coming back presses it
  // again.
  const bool pulsado = d.captured && d.hover;
  HFONT fuente = d.hover ? d.hoverFont : d.font;
  HGDIOBJ previa = SelectObject(hdc, fuente);
  const int largo = static_cast<int>(d.text.size());
  // Pressed, the text moves onto its shadow's place and the shadow goes.
  if (d.shadow && !pulsado) {
    SetTextColor(hdc, d.shadowColor);
    // Drawn before the text so that the text covers it where they overlap.
    TextOut(hdc, d.shadowOffset, d.shadowOffset, d.text.c_str(), largo);
  }
  SetTextColor(hdc, d.enabled ? d.textColor : d.disabledColor);
  const int desplazamiento = pulsado ? d.shadowOffset : 0;
  TextOut(hdc, desplazamiento, desplazamiento, d.text.c_str(), largo);
  // The font must not stay selected, since a later Layout deletes it.
  SelectObject(hdc, previa);
  EndPaint(hwnd, &ps);
}

void Movimiento(HWND hwnd, DatosTxt& d) {
  Avisos avisos;
  if (!d.captured) {
    // Entry is reported once; the timer started below then watches for the pointer to leave.
    if (d.hover) return;
    d.hover = true;
    SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
    Repintar(hwnd);
    avisos.add(ZR_MOUSEIN);
  } else {
    // With the capture held, mouse moves arrive from outside the label too, so both entering and
    // leaving are detected here without the timer.
    const bool sobre = CursorSobre(hwnd);
    if (sobre == d.hover) return;
    d.hover = sobre;
    Repintar(hwnd);
    avisos.add(sobre ? ZR_MOUSEIN : ZR_MOUSEOUT);
  }
  avisos.enviar(hwnd);
}

void Presion(HWND hwnd, DatosTxt& d) {
  // Movimiento follows the pointer during the press, and Liberacion starts the timer again if it
  // ends over the label.
  if (d.hover) KillTimer(hwnd, TIMER_HOVER);
  d.captured = true;
  SetCapture(hwnd);
  Repintar(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEDOWN);
  avisos.enviar(hwnd);
}

// Also without a press on this control: a release over it is a click.
void Liberacion(HWND hwnd, DatosTxt& d) {
  // Must precede SoltarCaptura: with captured still set, the resulting WM_CAPTURECHANGED would
  // send another button-up.
  d.captured = false;
  SoltarCaptura(hwnd);
  const bool click = CursorSobre(hwnd);
  d.hover = click;
  if (click) SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
  Repintar(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEUP);
  // The click follows ZR_MOUSEUP. A release elsewhere brings no ZR_MOUSEOUT from here, because
  // Movimiento reports the crossing while the button is down.
  if (click) avisos.add(ZRTXT_CLICK);
  avisos.enviar(hwnd);
}

void Tick(HWND hwnd, DatosTxt& d) {
  // Nothing changes while the pointer stays, and the timer keeps running.
  if (CursorSobre(hwnd)) return;
  d.hover = false;
  KillTimer(hwnd, TIMER_HOVER);
  Repintar(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEOUT);
  avisos.enviar(hwnd);
}

bool Entrada(HWND hwnd, DatosTxt& d, UINT message, WPARAM, LPARAM lparam) {
  const bool activo = d.enabled && d.ready;
  switch (message) {
    case WM_MOUSEMOVE:
      if (activo) Movimiento(hwnd, d);
      return true;
    case WM_LBUTTONDOWN:
      if (activo) Presion(hwnd, d);
      return true;
    case WM_LBUTTONUP:
      if (activo) Liberacion(hwnd, d);
      return true;
    case WM_TIMER:
      // A tick already queued when the press began is ignored, since hover then belongs to
      // Movimiento.
      if (activo && !d.captured) Tick(hwnd, d);
      return true;
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the press ends through Liberacion, which counts as
      // a click if the pointer is still over the label.
      if (activo && d.captured) CapturaPerdida(hwnd, lparam);
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK ProcTxt(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcControl<DatosTxt, Mensaje, Entrada, Pintar>(hwnd, message, wparam, lparam);
}

}  // namespace zr
