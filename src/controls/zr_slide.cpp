// CZRSLIDE: a slider whose knob, a masked sprite, moves along a straight slot between two points of
// the parent, over a copy of the parent's background. The control spans the slot plus one knob frame;
// its picture (background piece plus knob) is composed in `surface`. A drag only changes the value:
// the parent answers ZRSLIDE_CHANGE with ZRSLIDE_SETCUADRO, which moves the knob on screen.

#include <algorithm>
#include <cstdlib>

#include "controls/zr_objects.h"
#include "controls/zr_procs.h"
#include "controls/zr_window.h"
#include "util/control_dc.h"
#include "util/debug.h"
#include "util/geometry.h"
#include "util/image_ops.h"
#include "util/proyector.h"

namespace zr {

namespace {

// Positions here use two frames of reference: start, line, left and top are in the parent's
// coordinates, while startInWindow, knob and grab work inside the control. Layout derives the
// size, left, top, halfFrame and startInWindow from start, line and the frame size, so a change to
// any of those three has to pass through it.
struct DatosSlide {
  bool ready = false;
  int minimum = 0;
  int maximum = 100;
  int value = 50;
  int smallChange = 5;
  bool hover = false;
  HIMAGE background = nullptr;
  HIMAGE strip = nullptr;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  POINT start{0, 0};
  POINT line{0, 0};
  POINT startInWindow{0, 0};
  bool enabled = true;
  int frame = 0;
  // Top-left corner of the knob's frame within surface, not its centre.
  POINT knob{0, 0};
  POINT halfFrame{0, 0};
  bool captured = false;
  // Product of line with itself, the divisor Arrastre needs to project the pointer on the slot.
  float squaredLength = 0;
  Proyector projector;
  ControlDC surface;
  POINT grab{0, 0};
};

POINT Desempaquetar(LPARAM lparam) { return Vec(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); }
// Each coordinate keeps its low 16 bits. Desempaquetar reads them back as signed, so -5 survives
// the round trip.
LRESULT Empaquetar(POINT p) {
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The knob's offset from the start point for value v.
POINT Desplazamiento(const DatosSlide& d, int v) {
  // Equal limits would divide by zero below, so the knob rests halfway along the slot.
  if (d.maximum == d.minimum) return d.line / 2.0;
  // With limits 0 and 100, value 25 and a line of (200, 0), the offset is (50, 0).
  return d.line * (static_cast<double>(v - d.minimum) / static_cast<double>(d.maximum - d.minimum));
}

// The offset leads to the knob's centre; taking off half a frame gives the corner where the sprite
// is drawn. It changes only the stored position, not the picture.
void SituarKnob(DatosSlide& d) { d.knob = d.startInWindow + Desplazamiento(d, d.value) - d.halfFrame; }

bool EnKnob(const DatosSlide& d, POINT p) {
  const POINT tam = d.projector.TamCuadro();
  return p.x >= d.knob.x && p.y >= d.knob.y && p.x <= d.knob.x + tam.x && p.y <= d.knob.y + tam.y;
}

// Frames count from 0 across the whole grid: 3 rows of 2 columns accept 0 to 5.
bool CuadroValido(const DatosSlide& d, int cuadro) {
  return cuadro >= 0 && cuadro < d.projector.BuscarNumFil() * d.projector.BuscarNumCol();
}

// With a step of 0 (a range of 0 or 1) the value stays unrounded.
int Redondear(const DatosSlide& d, int v) { return d.smallChange == 0 ? v : (v / d.smallChange) * d.smallChange; }

void CorregirPaso(DatosSlide& d) {
  // A step that does not fit the range becomes half of it: a range of 100 turns a step of 150 into
  // 50. A range of 1 gives 0 by integer division, which Redondear and Arrastre take as no
  // rounding.
  if (d.smallChange > d.maximum - d.minimum || d.smallChange < 1) d.smallChange = (d.maximum - d.minimum) / 2;
}

void Redibujar(HWND hwnd, DatosSlide& d) {
  // Values set before the control is complete are not lost, because Layout calls this again once
  // it becomes ready.
  if (!d.ready) return;
  HIMAGE superficie = d.surface;
  // The copy starts at the control's own position in the parent, so the piece lines up with what
  // surrounds it. It also wipes the old knob, so it must come before the new one is drawn.
  BitBlt(superficie, 0, 0, d.width, d.height, d.background, d.left, d.top, SRCCOPY);
  SituarKnob(d);
  d.projector.IgnorarFondo();
  if (CuadroValido(d, d.frame)) d.projector.Transparencia(d.frame, d.knob, false, false, true);
  Repintar(hwnd);
}

void Layout(HWND hwnd, DatosSlide& d) {
  // The slot must have some length: with a line of (0, 0), squaredLength would be 0 and Arrastre
  // would divide by it. Entrada lets no drag through while ready is false.
  d.ready = d.background != nullptr && d.strip != nullptr && d.line != Vec(0, 0);
  if (d.ready) {
    const POINT tam = d.projector.TamCuadro();
    d.halfFrame = Vec(tam.x / 2, tam.y / 2);
    // The smaller end is taken because the slot may run leftwards or upwards. From (50, 20) to
    // (150, 20) with a 20 by 20 frame, left is 40, top 10, width 120 and height 20, and
    // startInWindow becomes (10, 10).
    d.left = std::min(d.start.x, d.start.x + d.line.x) - d.halfFrame.x;
    d.top = std::min(d.start.y, d.start.y + d.line.y) - d.halfFrame.y;
    d.width = std::abs(d.line.x) + tam.x;
    d.height = std::abs(d.line.y) + tam.y;
    d.surface.AjustarTam(Vec(d.width, d.height), false);
    CopyPalette(d.background, d.surface);
    d.projector.HdcDestino(static_cast<HIMAGE>(d.surface));
    d.startInWindow = d.start - Vec(d.left, d.top);
    SetWindowPos(hwnd, nullptr, d.left, d.top, d.width, d.height, SWP_NOZORDER | SWP_NOACTIVATE);
    Redibujar(hwnd, d);
    return;
  }
  // Until everything needed has arrived, the window waits at the start point as a 50 by 50 square.
  SetWindowPos(hwnd, nullptr, d.start.x, d.start.y, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  // Entrada ignores timer messages while the control is not ready, so Tick could not stop this
  // timer. During a drag it is already stopped.
  if (d.hover && !d.captured) {
    KillTimer(hwnd, TIMER_HOVER);
    d.hover = false;
  }
  Repintar(hwnd);
}

void FijarLinea(HWND hwnd, DatosSlide& d, POINT start, POINT end) {
  d.start = start;
  d.line = end - start;
  d.squaredLength = static_cast<float>(d.line * d.line);
  Layout(hwnd, d);
}

LRESULT FijarTira(HWND hwnd, DatosSlide& d, HIMAGE tira) {
  DebugStop(tira == nullptr, "Hdc enviado es nulo");
  // A refused or null strip also clears the previous one, so the control stops answering the mouse
  // until a good strip arrives.
  if (!d.projector.DeclararTiraExterna(tira, true) || tira == nullptr) {
    d.strip = nullptr;
    d.ready = false;
    Repintar(hwnd);
    return 0;
  }
  d.strip = tira;
  Layout(hwnd, d);
  return 1;
}

LRESULT FijarFondo(HWND hwnd, DatosSlide& d, HIMAGE fondo) {
  if (fondo == nullptr) {
    d.background = nullptr;
    d.ready = false;
    Repintar(hwnd);
    return 0;
  }
  d.background = fondo;
  // Repeats the whole layout, since this handle may be the last piece the control was waiting for.
  Layout(hwnd, d);
  return 1;
}

// The knob erased where it was and drawn at its present place, the rest of the picture untouched.
LRESULT FijarCuadro(DatosSlide& d, int cuadro) {
  const bool valido = CuadroValido(d, cuadro);
  DebugStop(!valido, "Numero de Cuadro enviado al slide es invalido");
  // A bad number keeps the current frame, yet the knob is still redrawn below, so a position
  // changed by a drag reaches the picture either way.
  if (valido) d.frame = cuadro;
  if (d.ready) {
    d.projector.Borrar(true, false);
    if (CuadroValido(d, d.frame)) d.projector.Transparencia(d.frame, d.knob, true, false, true);
  }
  return 1;
}

LRESULT Mensaje(HWND hwnd, DatosSlide& d, UINT message, WPARAM, LPARAM lparam) {
  const int v = static_cast<int>(lparam);
  switch (message) {
    case ZR_GETENABLED: return d.enabled ? 1 : 0;
    case ZR_SETENABLED: return HabilitarControl(hwnd, d, lparam != 0, true);
    case ZR_GETDC: return reinterpret_cast<LRESULT>(d.strip);
    case ZR_SETDC: return FijarTira(hwnd, d, reinterpret_cast<HIMAGE>(lparam));
    case ZRSLIDE_GETDCFONDO: return reinterpret_cast<LRESULT>(d.background);
    case ZRSLIDE_SETDCFONDO: return FijarFondo(hwnd, d, reinterpret_cast<HIMAGE>(lparam));
    case ZRSLIDE_GETCUADRO: return d.frame;
    case ZRSLIDE_SETCUADRO: return FijarCuadro(d, v);
    case ZRSLIDE_GETFILAS: return d.projector.BuscarNumFil();
    case ZRSLIDE_SETFILAS:
      DebugStop(v < 1, "Numero de filas enviado es invalido");
      d.projector.CambiarNumFil(v);
      d.frame = 0;
      Layout(hwnd, d);
      return 1;
    case ZRSLIDE_GETCOLUMNAS: return d.projector.BuscarNumCol();
    case ZRSLIDE_SETCOLUMNAS:
      DebugStop(v < 1, "Numero de columnas enviado es invalido");
      d.projector.CambiarNumCol(v);
      d.frame = 0;
      Layout(hwnd, d);
      return 1;
    case ZRSLIDE_GETMAX: return d.maximum;
    case ZRSLIDE_SETMAX:
      d.maximum = v;
      if (d.minimum > v) d.minimum = d.value = v;
      if (d.smallChange > d.maximum - d.minimum) d.smallChange = (d.maximum - d.minimum) / 2;
      if (d.value > v) d.value = v;
      Redibujar(hwnd, d);
      return 1;
    case ZRSLIDE_GETMIN: return d.minimum;
    case ZRSLIDE_SETMIN:
      d.minimum = v;
      if (d.maximum < v) d.maximum = d.value = v;
      if (d.smallChange > d.maximum - d.minimum) d.smallChange = (d.maximum - d.minimum) / 2;
      if (d.value < v) d.value = v;
      Redibujar(hwnd, d);
      return 1;
    case ZRSLIDE_GETVALUE: return d.value;
    case ZRSLIDE_SETVALUE:
      if (d.captured) return 1;
      d.value = std::clamp(Redondear(d, v), d.minimum, d.maximum);
      Redibujar(hwnd, d);
      return 1;
    case ZRSLIDE_GETSMALLCHANGE: return d.smallChange;
    case ZRSLIDE_SETSMALLCHANGE:
      d.smallChange = v;
      CorregirPaso(d);
      return 1;
    case ZRSLIDE_GETORGRANURA: return Empaquetar(d.start);
    case ZRSLIDE_SETORGRANURA: FijarLinea(hwnd, d, Desempaquetar(lparam), d.start + d.line); return 1;
    case ZRSLIDE_GETDESTRANURA: return Empaquetar(d.start + d.line);
    case ZRSLIDE_SETDESTRANURA: FijarLinea(hwnd, d, d.start, Desempaquetar(lparam)); return 1;
    default: return 1;
  }
}

void Presion(HWND hwnd, DatosSlide& d) {
  const POINT p = CursorCliente(hwnd);
  if (!EnKnob(d, p)) return;
  d.captured = true;
  // Chosen so that pointer plus grab is the knob centre's offset from the slot's start, which
  // keeps the knob from jumping to the pointer. With centre (40, 10), press (45, 12) and
  // startInWindow (10, 10), grab is (-15, -12), and the press point itself gives (30, 0).
  d.grab = (d.knob + d.halfFrame) - p - d.startInWindow;
  SetCapture(hwnd);
  KillTimer(hwnd, TIMER_HOVER);
  Avisos avisos;
  avisos.add(ZR_MOUSEDOWN);
  avisos.enviar(hwnd);
}

void Arrastre(HWND hwnd, DatosSlide& d, LPARAM lparam) {
  // The knob centre's offset from the start point as the drag would put it, projected on the slot.
  const POINT p = PuntoDe(lparam) + d.grab;
  // Gives the fraction of the slot covered, ignoring movement across it: for a line of (100, 0),
  // an offset of (33, 8) gives 3300 / 10000 = 0.33.
  const double t = static_cast<double>(p * d.line) / d.squaredLength;
  int nuevo;
  if (t > 1) {
    nuevo = d.maximum;
  } else if (t < 0) {
    nuevo = d.minimum;
  } else {
    const double x = (d.maximum - d.minimum) * t + d.minimum;
    // Adding 0.5 picks the nearest step: 33 with step 5 gives 7.1, cut to 7, so 35.
    nuevo = d.smallChange == 0 ? static_cast<int>(x)
                               : static_cast<int>(x / d.smallChange + 0.5) * d.smallChange;
    // Rounding can pass the limit: with maximum 98 and step 5, 98 becomes 100 and is brought back.
    nuevo = std::clamp(nuevo, d.minimum, d.maximum);
  }
  // The parent hears of a change of value, not of each mouse move within the same step.
  if (nuevo == d.value) return;
  d.value = nuevo;
  SituarKnob(d);
  Avisos avisos;
  avisos.add(ZRSLIDE_CHANGE);
  avisos.enviar(hwnd);
}

void Movimiento(HWND hwnd, DatosSlide& d, LPARAM lparam) {
  if (d.captured) {
    Arrastre(hwnd, d, lparam);
    return;
  }
  if (d.hover || !EnKnob(d, PuntoDe(lparam))) return;
  d.hover = true;
  // Once the pointer leaves, the window gets no more mouse moves, so Tick has to look for it.
  SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
  Avisos avisos;
  avisos.add(ZR_MOUSEIN);
  avisos.enviar(hwnd);
}

void Liberacion(HWND hwnd, DatosSlide& d) {
  // Cleared before SoltarCaptura, whose WM_CAPTURECHANGED would otherwise start a second release.
  d.captured = false;
  d.hover = EnKnob(d, CursorCliente(hwnd));
  if (d.hover) SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
  SoltarCaptura(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEUP);
  // The hover timer was stopped at the press, so leaving the knob during the drag is reported
  // here.
  if (!d.hover) avisos.add(ZR_MOUSEOUT);
  avisos.enviar(hwnd);
}

void Tick(HWND hwnd, DatosSlide& d) {
  // The pointer can still be over the control and yet off the knob, so both tests are needed.
  if (CursorSobre(hwnd) && EnKnob(d, CursorCliente(hwnd))) return;
  d.hover = false;
  KillTimer(hwnd, TIMER_HOVER);
  Avisos avisos;
  avisos.add(ZR_MOUSEOUT);
  avisos.enviar(hwnd);
}

void Pintar(HWND hwnd, DatosSlide& d) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // Painting only copies surface, so a new look must be composed there first.
  PaintClient(hdc, ps.rcPaint, d.ready ? static_cast<HIMAGE>(d.surface) : nullptr, SRCCOPY);
  EndPaint(hwnd, &ps);
}

bool Entrada(HWND hwnd, DatosSlide& d, UINT message, WPARAM, LPARAM lparam) {
  const bool activo = d.enabled && d.ready;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (activo) Presion(hwnd, d);
      return true;
    case WM_MOUSEMOVE:
      if (activo) Movimiento(hwnd, d, lparam);
      return true;
    case WM_LBUTTONUP:
      if (!d.captured) return true;
      if (activo) {
        Liberacion(hwnd, d);
      } else {
        // A control that stopped listening during the drag must not keep the capture.
        d.captured = false;
        SoltarCaptura(hwnd);
      }
      return true;
    case WM_TIMER:
      if (activo && !d.captured) Tick(hwnd, d);
      return true;
    case WM_CAPTURECHANGED:
      // captured is still set at this point, so the button-up sent by CapturaPerdida passes the
      // test above and ends the drag.
      if (d.captured) CapturaPerdida(hwnd, lparam);
      return true;
    case WM_QUERYNEWPALETTE:
      if (d.ready) Repintar(hwnd);
      return true;
    default:
      return false;
  }
}

void Crear(HWND hwnd, DatosSlide& d) { d.projector.HwndDestino(hwnd); }

}  // namespace

LRESULT CALLBACK ProcSlide(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcControl<DatosSlide, Mensaje, Entrada, Pintar, Crear>(hwnd, message, wparam, lparam);
}

}  // namespace zr
