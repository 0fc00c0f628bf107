// CZRANIM: one frame of a sprite strip, with the mouse reported like every control. The control never
// advances its frames: while running, its tick timer tells the parent, which picks the next frame.
//
// Opaque mode (every screen): the projector copies the frame straight into the control's own DC.
// Transparent mode: every frame carries its mask, and the frame is composed over a background picture
// (an HIMAGE exactly one frame in size) in the work surface Proceso before it reaches the screen.

#include <cstdlib>
#include <memory>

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

// Differs from TIMER_HOVER because both timers run on the same window and Tick tells them apart by
// this number.
constexpr UINT_PTR TIMER_TICK = 2;

// The state of one control. Mouse input, ticks and drawing of frames all wait for ready, which
// Layout sets once the pictures fit the current mode.
struct DatosAnim {
  // Belongs to the parent: the control stores it and hands it back without reading it.
  LONG_PTR tag = 0;
  bool enabled = true;
  bool hover = false;
  bool captured = false;
  // Milliseconds, used when the tick timer is started; a change while it runs takes effect at the
  // next start.
  int interval = 75;
  bool timerEnabled = false;
  int frame = 0;
  // True selects the transparent mode, which also needs background.
  bool tiraCompleta = false;
  // The strip and the background are plain handles that this structure does not release, so
  // whoever supplies them must keep them alive while the control draws.
  HIMAGE strip = nullptr;
  HIMAGE background = nullptr;
  bool ready = false;
  int frameWidth = 0;
  int frameHeight = 0;
  int backgroundWidth = 0;
  int backgroundHeight = 0;
  Proyector projector;
  // Made with the first background. Layout can use it without a check, because in transparent mode
  // ready demands a background.
  std::unique_ptr<ControlDC> Proceso;
};

// Frames count from 0 across the whole strip: 1 row and 10 columns accept 0 to 9 and refuse 10.
bool CuadroValido(const DatosAnim& d, int cuadro) {
  return cuadro >= 0 && cuadro < d.projector.BuscarNumFil() * d.projector.BuscarNumCol();
}

// Run after a change of strip, background, mode, rows or columns. It decides again whether the
// control can draw, chooses where the projector draws and fits the window to one frame. It also
// stops the ticks, so a parent that wants the animation to continue must enable them again.
void Layout(HWND hwnd, DatosAnim& d) {
  const POINT tam = d.projector.TamCuadro();
  d.ready = d.strip != nullptr &&
            (!d.tiraCompleta || (d.background != nullptr && d.backgroundWidth == tam.x && d.backgroundHeight == tam.y));
  if (d.ready) {
    if (d.tiraCompleta) {
      // The composing surface in transparent mode, the window's own DC otherwise. Componer relies
      // on this choice, since it never names a target for the frame.
      d.projector.HdcDestino(static_cast<HIMAGE>(*d.Proceso));
    } else {
      d.projector.HdcDestino(GetDC(hwnd));
    }
    d.frameWidth = tam.x;
    d.frameHeight = tam.y;
    Redimensionar(hwnd, d.frameWidth, d.frameHeight);
  } else if (d.captured) {
    d.captured = false;
    SoltarCaptura(hwnd);
  } else if (d.hover) {
    KillTimer(hwnd, TIMER_HOVER);
  }
  d.hover = false;
  if (d.timerEnabled) {
    // The flag is cleared along with the timer because FijarTick ignores a request that equals it;
    // left true, the ticks could not be started again.
    d.timerEnabled = false;
    KillTimer(hwnd, TIMER_TICK);
  }
  Repintar(hwnd);
}

// The transparent mode's picture: background, then the frame through its mask, into Proceso; then
// the rectangle `rect` of it onto `hdc`.
void Componer(DatosAnim& d, HDC hdc, const RECT& rect) {
  HIMAGE proceso = *d.Proceso;
  // The background covers the whole surface first, which wipes the previous frame; otherwise its
  // pixels would show through the transparent parts of the new one.
  BitBlt(proceso, 0, 0, d.frameWidth, d.frameHeight, d.background, 0, 0, SRCCOPY);
  d.projector.Transparencia(d.frame, Vec(0, 0), false, false, false);
  PaintClient(hdc, rect, proceso, SRCCOPY);
}

void Pintar(HWND hwnd, DatosAnim& d) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // A frame left outside the strip by a change of rows or columns is not drawn.
  if (!d.ready || !CuadroValido(d, d.frame)) {
    PaintClient(hdc, ps.rcPaint, nullptr, SRCCOPY);
  } else if (d.tiraCompleta) {
    Componer(d, hdc, ps.rcPaint);
  } else {
    // Draws to the DC that Layout gave the projector, not to hdc; BeginPaint is still needed to
    // validate the window.
    d.projector.TransparenciaParcial(d.frame, Vec(0, 0), false, false, false, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

// Answers 0 when the strip is refused. The control is then not ready and ignores the mouse and
// ticks until a later call succeeds.
LRESULT FijarTira(HWND hwnd, DatosAnim& d, HIMAGE tira) {
  DebugStop(tira == nullptr, "hdc enviado es invalido");
  // The projector takes every strip; one that is not there cannot be drawn from.
  if (!d.projector.DeclararTiraExterna(tira, d.tiraCompleta) || tira == nullptr) {
    d.ready = false;
    d.strip = nullptr;
    return 0;
  }
  d.strip = tira;
  Layout(hwnd, d);
  return 1;
}

// Accepted in opaque mode too, where it is only kept for a later switch to transparent mode.
LRESULT FijarFondo(HWND hwnd, DatosAnim& d, HIMAGE fondo) {
  DebugStop(fondo == nullptr, "hdc enviado es invalido");
  if (fondo == nullptr) {
    d.ready = false;
    d.background = nullptr;
    return 0;
  }
  d.background = fondo;
  d.backgroundWidth = ImageHeader(fondo)->biWidth;
  // A top-down bitmap has a negative height: -40 counts as 40.
  d.backgroundHeight = std::abs(ImageHeader(fondo)->biHeight);
  if (!d.Proceso) d.Proceso = std::make_unique<ControlDC>();
  // The work surface takes the size and palette of the background before Layout may point the
  // projector at it.
  d.Proceso->AjustarTam(Vec(d.backgroundWidth, d.backgroundHeight), false);
  CopyPalette(fondo, *d.Proceso);
  Layout(hwnd, d);
  return 1;
}

// An invalid number keeps the old frame, yet the call still redraws and answers 1. Before the
// control is ready the number is just stored, and Layout's repaint shows it later.
LRESULT FijarCuadro(HWND hwnd, DatosAnim& d, int cuadro) {
  const bool valido = CuadroValido(d, cuadro);
  DebugStop(!valido, "Numero de Cuadro enviado al Animation es invalido");
  if (valido) d.frame = cuadro;
  if (!d.ready) return 1;
  if (d.tiraCompleta) {
    HDC hdc = GetDC(hwnd);
    RECT todo{0, 0, d.frameWidth, d.frameHeight};
    // Checked again because the frame kept after a refused number may itself lie outside the
    // strip, if rows or columns were reduced since it was set.
    if (CuadroValido(d, d.frame)) Componer(d, hdc, todo);
    ReleaseDC(hwnd, hdc);
  } else {
    Repintar(hwnd);
  }
  return 1;
}

LRESULT FijarTick(HWND hwnd, DatosAnim& d, bool activo) {
  // Asking for the state already in force must not reach SetTimer, which would restart the
  // countdown. A request made before the control is ready is dropped, not remembered, though the
  // answer is still 1.
  if (!d.ready || activo == d.timerEnabled) return 1;
  d.timerEnabled = activo;
  if (activo) {
    SetTimer(hwnd, TIMER_TICK, static_cast<UINT>(d.interval), nullptr);
  } else {
    KillTimer(hwnd, TIMER_TICK);
  }
  return 1;
}

LRESULT Mensaje(HWND hwnd, DatosAnim& d, UINT message, WPARAM, LPARAM lparam) {
  const int v = static_cast<int>(lparam);
  switch (message) {
    case ZR_GETENABLED: return d.enabled ? 1 : 0;
    case ZR_SETENABLED: return HabilitarControl(hwnd, d, lparam != 0, false);
    case ZR_GETDC: return reinterpret_cast<LRESULT>(d.strip);
    case ZR_SETDC: return FijarTira(hwnd, d, reinterpret_cast<HIMAGE>(lparam));
    case ZRANIM_GETDCFONDO: return reinterpret_cast<LRESULT>(d.background);
    case ZRANIM_SETDCFONDO: return FijarFondo(hwnd, d, reinterpret_cast<HIMAGE>(lparam));
    case ZRANIM_GETTIRACOMPLETA: return d.tiraCompleta ? 1 : 0;
    case ZRANIM_SETTIRACOMPLETA:
      d.tiraCompleta = lparam != 0;
      if (d.strip != nullptr) d.projector.DeclararTiraExterna(d.strip, d.tiraCompleta);
      Layout(hwnd, d);
      return 1;
    case ZRANIM_GETCUADRO: return d.frame;
    case ZRANIM_SETCUADRO: return FijarCuadro(hwnd, d, v);
    case ZRANIM_GETFILAS: return d.projector.BuscarNumFil();
    case ZRANIM_SETFILAS:
      DebugStop(v < 1, "numero de filas invalido");
      d.projector.CambiarNumFil(v);
      Layout(hwnd, d);
      return 1;
    case ZRANIM_GETCOLUMNAS: return d.projector.BuscarNumCol();
    case ZRANIM_SETCOLUMNAS:
      DebugStop(v < 1, "numero de columnas invalido");
      d.projector.CambiarNumCol(v);
      Layout(hwnd, d);
      return 1;
    case ZRANIM_GETTIMERINTERVAL: return d.interval;
    case ZRANIM_SETTIMERINTERVAL:
      DebugStop(v < 45, "tiempo para el intervalo del timer demasiado bajo");
      d.interval = v;
      return 1;
    case ZRANIM_GETTIMERENABLED: return d.timerEnabled ? 1 : 0;
    case ZRANIM_SETTIMERENABLED: return FijarTick(hwnd, d, lparam != 0);
    case ZRANIM_GETTAG: return d.tag;
    case ZRANIM_SETTAG: d.tag = lparam; return 1;
    case ZRANIM_GETMOUSEINSIDE: return d.hover ? 1 : 0;
    default: return 1;
  }
}

// Without capture, the first move means the mouse came in, and TIMER_HOVER then watches for it
// leaving, as no move arrives from outside. With capture, moves arrive from everywhere, so the
// position decides both ways.
void Movimiento(HWND hwnd, DatosAnim& d, LPARAM lparam) {
  // Notices are collected and sent as the last step, here and in the functions below, so a parent
  // that answers by querying or changing the control finds its state already updated.
  Avisos avisos;
  if (!d.captured) {
    if (d.hover) return;
    d.hover = true;
    SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
    avisos.add(ZR_MOUSEIN);
  } else {
    const POINT p = PuntoDe(lparam);
    const bool dentro = p.x >= 0 && p.y >= 0 && p.x <= d.frameWidth && p.y <= d.frameHeight;
    if (dentro && !d.hover) {
      d.hover = true;
      avisos.add(ZR_MOUSEIN);
    } else if (!dentro && d.hover) {
      d.hover = false;
      avisos.add(ZR_MOUSEOUT);
    }
  }
  avisos.enviar(hwnd);
}

void Presion(HWND hwnd, DatosAnim& d) {
  // While the button is held, the captured moves report entering and leaving, so the polling is
  // not needed.
  KillTimer(hwnd, TIMER_HOVER);
  d.captured = true;
  SetCapture(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEDOWN);
  avisos.enviar(hwnd);
}

// Also without a press on this control: the parent then hears ZR_MOUSEUP alone.
void Liberacion(HWND hwnd, DatosAnim& d) {
  // Read before captured is cleared: a click needs both the press and the release on this control.
  const bool click = d.captured && CursorSobre(hwnd);
  // The press stopped this watch; with the cursor still inside, it has to run again or leaving
  // would go unnoticed.
  if (click) SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
  // Cleared before the capture is let go, so the WM_CAPTURECHANGED that follows is not taken by
  // Entrada for a capture lost to another window.
  d.captured = false;
  SoltarCaptura(hwnd);
  Avisos avisos;
  avisos.add(ZR_MOUSEUP);
  // After ZR_MOUSEUP, so AnimarBoton has already put the button in its open state when the click
  // is handled.
  if (click) avisos.add(ZRANIM_CLICK);
  avisos.enviar(hwnd);
}

void Tick(HWND hwnd, DatosAnim& d, WPARAM id) {
  Avisos avisos;
  // Polls the cursor while it hovers; once it is outside, the watch ends itself with a single
  // ZR_MOUSEOUT.
  if (id == TIMER_HOVER && d.enabled && !d.captured) {
    if (CursorSobre(hwnd)) return;
    d.hover = false;
    KillTimer(hwnd, TIMER_HOVER);
    avisos.add(ZR_MOUSEOUT);
  } else if (id == TIMER_TICK && d.timerEnabled) {
    avisos.add(ZRANIM_TIMER);
  }
  avisos.enviar(hwnd);
}

// True means the message is dealt with, even when a disabled or unready control does nothing with
// it.
bool Entrada(HWND hwnd, DatosAnim& d, UINT message, WPARAM wparam, LPARAM lparam) {
  const bool activo = d.enabled && d.ready;
  switch (message) {
    case WM_MOUSEMOVE:
      if (activo) Movimiento(hwnd, d, lparam);
      return true;
    case WM_LBUTTONDOWN:
      if (activo) Presion(hwnd, d);
      return true;
    case WM_LBUTTONUP:
      if (activo) Liberacion(hwnd, d);
      return true;
    case WM_CAPTURECHANGED:
      if (activo && d.captured) CapturaPerdida(hwnd, lparam);
      return true;
    case WM_TIMER:
      // Needs only ready, not enabled, which is what lets a disabled control go on ticking.
      if (d.ready) Tick(hwnd, d, wparam);
      return true;
    default:
      return false;
  }
}

void Crear(HWND hwnd, DatosAnim& d) {
  // A first target for the projector; Layout chooses again once there is a strip.
  d.projector.HwndDestino(hwnd);
  d.projector.HdcDestino(GetDC(hwnd));
}

}  // namespace

LRESULT CALLBACK ProcAnim(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The shared control procedure creates the data and calls these four functions, so this file
  // supplies only what is particular to the animation.
  return ProcControl<DatosAnim, Mensaje, Entrada, Pintar, Crear>(hwnd, message, wparam, lparam);
}

}  // namespace zr
