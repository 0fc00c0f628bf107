// CZRSROLL: a vertical spin control cut into three zones: 1 up (top), 2 the hot spot (middle), 3 down
// (bottom). A click on zone 1 or 3 steps the value, holding it repeats after a delay with the zone
// blinking, and dragging the hot spot steps once for every few pixels, the pointer wrapping at the top
// and bottom of the screen.
//
// The strip holds the zones one below the other and, inside each zone's band, its looks ([disabled,]
// rest, hover, pressed) one below the other. At most one timer runs; its identifier is TimerEnabled.

#include <algorithm>
#include <cstdlib>

#include "controls/zr_objects.h"
#include "controls/zr_procs.h"
#include "controls/zr_window.h"
#include "util/debug.h"
#include "util/image_ops.h"

namespace zr {

namespace {

// Timer identifiers, used together with TIMER_HOVER, and also the values of TimerEnabled.
constexpr int TIMER_NINGUNO = 0;
constexpr int TIMER_DELAY = 2;
constexpr int TIMER_REPETICION = 3;
constexpr UINT REGRESO_MS = 120;  // the delay again when the held pointer comes back into its zone

// State of one control. Validar decides whether strip and zone heights fit together, and both
// painting and mouse input depend on its answer.
struct DatosScroll {
  int minimum = 0;
  int maximum = 100;
  int value = 50;
  int step = 5;
  bool enabled = true;
  // Zone pressed and holding the capture, 0 when none is.
  int MouseCapt = 0;
  // Screen row, not client row, of the press or of the last drag step.
  int lastY = 0;
  // Zone drawn as hovered or pressed, 0 for none. While zone 1 or 3 is held, 0 means that the
  // pointer has left it.
  int hoverZone = 0;
  HIMAGE image = nullptr;
  int zoneHeight[4] = {0, 0, 0, 0};  // [1..3]
  int dragPixels = 5;
  int TimerEnabled = TIMER_NINGUNO;
  // While repeating: true shows the rest look and makes the next tick a step.
  bool blink = false;
  int delay = 400;
  int period = 150;
  int hasDisabledFrame = 0;
  int width = 0;
  int frameHeight = 0;
  bool valid = false;
};

int Looks(const DatosScroll& d) { return 3 + d.hasDisabledFrame; }

// Sums the heights above the zone: with heights 20, 30 and 20, zone 3 starts at 50.
int TopeZona(const DatosScroll& d, int zona) {
  int y = 0;
  for (int z = 1; z < zona; ++z) y += d.zoneHeight[z];
  return y;
}

// Does not check the bounds: a row above the control counts as zone 1 and one below it as zone 3,
// so callers that care test for being inside first.
int ZonaDe(const DatosScroll& d, int y) {
  if (y < d.zoneHeight[1]) return 1;
  if (y < d.zoneHeight[1] + d.zoneHeight[2]) return 2;
  return 3;
}

void InvalidarZona(HWND hwnd, const DatosScroll& d, int zona) {
  DebugStop(zona < 1 || zona > 3, "Numero de boton invalido");
  if (zona < 1 || zona > 3) return;
  const RECT banda{0, TopeZona(d, zona), d.width, TopeZona(d, zona) + d.zoneHeight[zona]};
  InvalidateRect(hwnd, &banda, FALSE);
}

// To be called after every change of the strip, a zone height or the disabled-frame flag, since
// each of them can make or break the match.
void Validar(DatosScroll& d) {
  d.valid = d.image != nullptr && d.frameHeight == d.zoneHeight[1] + d.zoneHeight[2] + d.zoneHeight[3];
}

// Needs a non-null image. A strip 280 high with 4 looks gives a control 70 high, which the three
// zone heights must add up to.
void LeerTira(HWND hwnd, DatosScroll& d) {
  const BITMAPINFOHEADER& h = *ImageHeader(d.image);
  d.width = h.biWidth;
  d.frameHeight = std::abs(h.biHeight) / Looks(d);
  Redimensionar(hwnd, d.width, d.frameHeight);
}

void PararTimer(HWND hwnd, DatosScroll& d) {
  if (d.TimerEnabled != TIMER_NINGUNO) KillTimer(hwnd, static_cast<UINT_PTR>(d.TimerEnabled));
  d.TimerEnabled = TIMER_NINGUNO;
}

// Replaces a timer of the same identifier but does not stop one with another, so the caller stops
// that one first; otherwise it would run on with TimerEnabled no longer naming it.
void IniciarTimer(HWND hwnd, DatosScroll& d, int id, UINT ms) {
  d.TimerEnabled = id;
  SetTimer(hwnd, static_cast<UINT_PTR>(id), ms, nullptr);
}

// Stepping in zone z's direction; true when the value changed.
bool Paso(DatosScroll& d, int zona) {
  const int antes = d.value;
  if (zona == 1) {
    // Up raises the value and stops at the limit: 98 with step 5 and maximum 100 becomes 100 and
    // counts as a change, the next step does not.
    d.value = d.value + d.step > d.maximum ? d.maximum : d.value + d.step;
  } else {
    d.value = d.value - d.step < d.minimum ? d.minimum : d.value - d.step;
  }
  return d.value != antes;
}

void CorregirPaso(DatosScroll& d) {
  // A step wider than the range becomes half of it, but at least 1: for 0..10 a step of 20 turns
  // into 5, for 0..1 it turns into 1.
  if (d.step > d.maximum - d.minimum) d.step = std::max((d.maximum - d.minimum) / 2, 1);
}

// The four code groups run in zone order, so the zone is an offset from the code of zone 1:
// entering zone 3 gives 5 + 2 = 7, ZRSCROLL_DOWNMOUSEIN.
WPARAM CodigoEntrada(int zona) { return ZRSCROLL_UPMOUSEIN + static_cast<WPARAM>(zona - 1); }
WPARAM CodigoSalida(int zona) { return ZRSCROLL_UPMOUSEOUT + static_cast<WPARAM>(zona - 1); }
WPARAM CodigoPresion(int zona) { return ZRSCROLL_UPMOUSEDOWN + static_cast<WPARAM>(zona - 1); }
WPARAM CodigoLiberacion(int zona) { return ZRSCROLL_UPMOUSEUP + static_cast<WPARAM>(zona - 1); }

LRESULT Habilitar(HWND hwnd, DatosScroll& d, bool enabled) {
  if (enabled == d.enabled) return 1;
  d.enabled = enabled;
  if (!enabled) {
    PararTimer(hwnd, d);
    d.hoverZone = 0;
    if (d.MouseCapt != 0) {
      // Cleared before SoltarCaptura, so that a WM_CAPTURECHANGED it causes finds no held zone.
      d.MouseCapt = 0;
      SoltarCaptura(hwnd);
    }
  }
  Repintar(hwnd);
  return 1;
}

LRESULT FijarTira(HWND hwnd, DatosScroll& d, HIMAGE tira) {
  DebugStop(tira == nullptr, "hdc enviado es nulo");
  d.image = tira;
  if (tira != nullptr) LeerTira(hwnd, d);
  // Strip and zone heights may arrive in any order. Until they match, the new strip is kept but
  // not drawn, and FijarZona repaints once the sum fits.
  Validar(d);
  // A strip taken away leaves the control black.
  if (d.valid || tira == nullptr) Repintar(hwnd);
  return 1;
}

LRESULT FijarZona(HWND hwnd, DatosScroll& d, int zona, int alto) {
  // A height below 1 is ignored and the old one stays.
  if (alto < 1) return 1;
  d.zoneHeight[zona] = alto;
  Validar(d);
  if (d.valid) Repintar(hwnd);
  return 1;
}

// Limits the value and rounds it toward zero to a multiple of the step: 23 with step 5 becomes 20.
// The limits themselves are taken as they are, multiple or not. The parent is not notified, unlike
// after a step by mouse.
LRESULT FijarValor(DatosScroll& d, int v) {
  if (v > d.maximum) {
    d.value = d.maximum;
  } else if (v < d.minimum) {
    d.value = d.minimum;
  } else if (d.step < 1) {
    // Also keeps a step of 0 away from the division below.
    d.value = v;
  } else {
    // Rounding toward zero can leave a range that does not start at a multiple of the step.
    d.value = std::clamp((v / d.step) * d.step, d.minimum, d.maximum);
  }
  return 1;
}

LRESULT Mensaje(HWND hwnd, DatosScroll& d, UINT message, WPARAM, LPARAM lparam) {
  // For the numeric properties. ZR_SETDC reads lparam itself, because a handle may not fit in an
  // int.
  const int v = static_cast<int>(lparam);
  switch (message) {
    case ZR_GETENABLED: return d.enabled ? 1 : 0;
    case ZR_SETENABLED: return Habilitar(hwnd, d, lparam != 0);
    case ZR_GETDC: return reinterpret_cast<LRESULT>(d.image);
    case ZR_SETDC: return FijarTira(hwnd, d, reinterpret_cast<HIMAGE>(lparam));
    case ZRSCROLL_GETUPSIZEY: return d.zoneHeight[1];
    case ZRSCROLL_SETUPSIZEY: return FijarZona(hwnd, d, 1, v);
    case ZRSCROLL_GETHOTSPOTSIZEY: return d.zoneHeight[2];
    case ZRSCROLL_SETHOTSPOTSIZEY: return FijarZona(hwnd, d, 2, v);
    case ZRSCROLL_GETDOWNSIZEY: return d.zoneHeight[3];
    case ZRSCROLL_SETDOWNSIZEY: return FijarZona(hwnd, d, 3, v);
    case ZRSCROLL_GETMAX: return d.maximum;
    case ZRSCROLL_SETMAX:
      d.maximum = v;
      // The minimum gives way before the step is corrected, so CorregirPaso does not see a
      // negative range. From 0..100, a maximum of -10 sets minimum and value to -10, and a step of
      // 5 becomes 1.
      if (d.minimum > v) d.minimum = d.value = v;
      CorregirPaso(d);
      if (d.value > v) d.value = v;
      return 1;
    case ZRSCROLL_GETMIN: return d.minimum;
    case ZRSCROLL_SETMIN:
      d.minimum = v;
      // The mirror case: a minimum above the maximum takes the maximum and the value along.
      if (d.maximum < v) d.maximum = d.value = v;
      CorregirPaso(d);
      if (d.value < v) d.value = v;
      return 1;
    case ZRSCROLL_GETVALUE: return d.value;
    case ZRSCROLL_SETVALUE: return FijarValor(d, v);
    case ZRSCROLL_GETSMALLCHANGE: return d.step;
    case ZRSCROLL_SETSMALLCHANGE:
      d.step = v;
      CorregirPaso(d);
      return 1;
    case ZRSCROLL_GETPIXELSUNIDAD: return d.dragPixels;
    case ZRSCROLL_SETPIXELSUNIDAD:
      if (v >= 1) d.dragPixels = v;
      return 1;
    case ZRSCROLL_GETCUADROINHAB: return d.hasDisabledFrame;
    case ZRSCROLL_SETCUADROINHAB:
      // The flag changes the number of looks and with it the frame height: a strip 240 high is 80
      // per frame with three looks and 60 with four. That is why the strip is measured again
      // below.
      d.hasDisabledFrame = v != 0 ? 1 : 0;
      // Without a strip there is nothing to measure: the flag waits for one.
      if (d.image == nullptr) return 1;
      LeerTira(hwnd, d);
      Validar(d);
      Repintar(hwnd);
      return 1;
    case ZRSCROLL_GETTIEMPODELAYINI: return d.delay;
    case ZRSCROLL_SETTIEMPODELAYINI:
      DebugStop(v < 65, "Tiempo para el delay demasiado bajo");
      d.delay = v;
      return 1;
    case ZRSCROLL_GETPERIODOREPET: return d.period;
    case ZRSCROLL_SETPERIODOREPET:
      DebugStop(v < 65, "Tiempo para el periodo demasiado bajo");
      d.period = v;
      return 1;
    default: return 1;
  }
}

// Starts holding a zone without stepping the value. The first step comes from Arrastre, from the
// repeat in Tick, or from Liberacion after a short click.
void Presion(HWND hwnd, DatosScroll& d, LPARAM lparam) {
  POINT cursor{};
  GetCursorPos(&cursor);
  d.lastY = cursor.y;
  const int zona = ZonaDe(d, PuntoDe(lparam).y);
  // The press may land in a zone that no mouse move announced; the zone hovered before then has to
  // lose its look.
  if (d.hoverZone != 0 && d.hoverZone != zona) InvalidarZona(hwnd, d, d.hoverZone);
  d.MouseCapt = d.hoverZone = zona;
  InvalidarZona(hwnd, d, zona);
  SetCapture(hwnd);
  // The hover timer gives way to the delay, as TimerEnabled can name just one timer. Liberacion
  // starts it again if the pointer is still over the control.
  if (d.TimerEnabled == TIMER_HOVER) PararTimer(hwnd, d);
  if (zona == 2) {
    d.TimerEnabled = TIMER_NINGUNO;
  } else {
    IniciarTimer(hwnd, d, TIMER_DELAY, static_cast<UINT>(d.delay));
  }
  Avisos avisos;
  avisos.add(ZR_MOUSEDOWN);
  avisos.add(CodigoPresion(zona));
  avisos.enviar(hwnd);
}

void Hover(HWND hwnd, DatosScroll& d, LPARAM lparam) {
  const int zona = ZonaDe(d, PuntoDe(lparam).y);
  // Moves inside one zone end here, so notices and repaints happen on crossings.
  if (zona == d.hoverZone) return;
  InvalidarZona(hwnd, d, zona);
  int dejada = 0;
  if (d.hoverZone != 0) {
    InvalidarZona(hwnd, d, d.hoverZone);
    dejada = d.hoverZone;
  } else {
    // Coming from outside, the hover timer starts. Between zones it is already running and is left
    // alone.
    DebugStop(d.TimerEnabled != TIMER_NINGUNO, "Timer habilitado con otro valor");
    PararTimer(hwnd, d);
    IniciarTimer(hwnd, d, static_cast<int>(TIMER_HOVER), HOVER_MS);
  }
  d.hoverZone = zona;
  Avisos avisos;
  // ZR_MOUSEIN tells of entering the control as a whole. Crossing from zone 1 to zone 2 sends
  // ZRSCROLL_UPMOUSEOUT and then ZRSCROLL_HOTSPOTMOUSEIN.
  if (dejada == 0) avisos.add(ZR_MOUSEIN);
  if (dejada != 0) avisos.add(CodigoSalida(dejada));
  avisos.add(CodigoEntrada(zona));
  avisos.enviar(hwnd);
}

// Zone 1 or 3 held: leaving it stops the delay or the repeat, coming back starts them again.
void Sosteniendo(HWND hwnd, DatosScroll& d, LPARAM lparam) {
  const int zona = d.MouseCapt;
  const POINT p = PuntoDe(lparam);
  const int tope = TopeZona(d, zona);
  const bool dentro = p.x >= 0 && p.x < d.width && p.y >= tope && p.y < tope + d.zoneHeight[zona];
  Avisos avisos;
  // hoverZone remembers the side the pointer was on, so each crossing acts once.
  if (dentro && d.hoverZone == 0) {
    d.hoverZone = zona;
    DebugStop(d.TimerEnabled != TIMER_NINGUNO, "el valor de data->TimerEnabled es invalido");
    PararTimer(hwnd, d);
    // With the default period of 150 the first step after coming back falls at 120 + 150 = 270 ms.
    IniciarTimer(hwnd, d, TIMER_DELAY, REGRESO_MS);
    InvalidarZona(hwnd, d, zona);
    avisos.add(CodigoEntrada(zona));
    avisos.add(ZR_MOUSEIN);
  } else if (!dentro && d.hoverZone == zona) {
    // Zero makes Pintar draw the held zone at rest, while MouseCapt still remembers it.
    d.hoverZone = 0;
    DebugStop(d.TimerEnabled != TIMER_DELAY && d.TimerEnabled != TIMER_REPETICION,
              "valor de data->TimerEnabled invalido");
    PararTimer(hwnd, d);
    InvalidarZona(hwnd, d, zona);
    avisos.add(CodigoSalida(zona));
    avisos.add(ZR_MOUSEOUT);
  }
  avisos.enviar(hwnd);
}

// The hot spot dragged: one step per more than dragPixels of vertical movement since the last step.
// At the top or bottom row of the screen the pointer jumps to the other edge, and the last step point
// moves with it so that the drag goes on as if the screen had no edge.
void Arrastre(HWND hwnd, DatosScroll& d) {
  DebugStop(d.step < 1, "este valor es invalido");
  const int alto = GetSystemMetrics(SM_CYSCREEN);
  POINT p{};
  GetCursorPos(&p);
  int y = p.y;
  const int dist = std::abs(y - d.lastY);
  // Example with 1080 rows: lastY is 3 and the pointer reaches 0, so dist is 3, the pointer goes
  // to 1078 and lastY to 1081. Moving on to 1075 makes the distance 6, as if the pointer had gone
  // to -3. It lands one row short of the edge because row 1079 would send it straight back.
  if (y == 0) {
    SetCursorPos(p.x, alto - 2);
    y = alto - 2;
    d.lastY = alto - 2 + dist;
  } else if (y == alto - 1) {
    SetCursorPos(p.x, 1);
    y = 1;
    d.lastY = 1 - dist;
  }
  if (dist <= d.dragPixels) return;
  // Moving down lowers the value, moving up raises it. One message gives one step however far the
  // pointer went: 20 pixels with dragPixels 5 is a single step, and the next distance counts from
  // here.
  const bool cambio = Paso(d, y > d.lastY ? 3 : 1);
  d.lastY = y;
  Avisos avisos;
  if (cambio) avisos.add(ZRSCROLL_CHANGE);
  avisos.enviar(hwnd);
}

void Movimiento(HWND hwnd, DatosScroll& d, LPARAM lparam) {
  if (d.MouseCapt == 0) {
    Hover(hwnd, d, lparam);
  } else if (d.MouseCapt == 2) {
    Arrastre(hwnd, d);
  } else {
    Sosteniendo(hwnd, d, lparam);
  }
}

void Liberacion(HWND hwnd, DatosScroll& d) {
  // Saved before PararTimer clears it: the click test below needs to know which timer was running.
  const int ultimo = d.TimerEnabled;
  const int pulsada = d.MouseCapt;
  InvalidarZona(hwnd, d, pulsada);
  // The delay or the repeat ends here.
  PararTimer(hwnd, d);
  int liberada;
  bool arrastre_fuera = false;
  if (!CursorSobre(hwnd)) {
    liberada = pulsada;
    // For zones 1 and 3 Sosteniendo reports the exit when the pointer crosses the border. A drag
    // reports none, so the hot spot's exit is sent with the release.
    arrastre_fuera = pulsada == 2;
    InvalidarZona(hwnd, d, liberada);
    d.hoverZone = 0;
  } else {
    // The pointer may be over another zone than the pressed one. The release code then names the
    // zone under the pointer.
    d.hoverZone = liberada = ZonaDe(d, CursorCliente(hwnd).y);
    InvalidarZona(hwnd, d, liberada);
    IniciarTimer(hwnd, d, static_cast<int>(TIMER_HOVER), HOVER_MS);
  }
  // A click shorter than the delay steps once, on release; once repeating, the release adds nothing.
  bool cambio = false;
  // Needs the delay still running and the pointer in the pressed zone. The hot spot starts no
  // delay, so it does not step here.
  if (ultimo == TIMER_DELAY && d.hoverZone == pulsada) {
    if (pulsada != 1) DebugStop(pulsada != 3, "LastTimer == 2 y data->MouseCapt != 3 aqui significa un error en mousedown");
    cambio = Paso(d, pulsada);
  }
  // Cleared before SoltarCaptura, so that Entrada ignores a WM_CAPTURECHANGED caused by this
  // release.
  d.MouseCapt = 0;
  SoltarCaptura(hwnd);
  Avisos avisos;
  if (cambio) avisos.add(ZRSCROLL_CHANGE);
  avisos.add(CodigoLiberacion(liberada));
  avisos.add(ZR_MOUSEUP);
  if (arrastre_fuera) {
    avisos.add(ZRSCROLL_HOTSPOTMOUSEOUT);
    avisos.add(ZR_MOUSEOUT);
  }
  avisos.enviar(hwnd);
}

void Tick(HWND hwnd, DatosScroll& d, int id) {
  Avisos avisos;
  if (id == static_cast<int>(TIMER_HOVER)) {
    // A held zone is left to Sosteniendo and Arrastre; otherwise the timer keeps polling until the
    // pointer is gone.
    if (d.MouseCapt != 0 || CursorSobre(hwnd)) return;
    const int dejada = d.hoverZone;
    if (dejada != 0) InvalidarZona(hwnd, d, dejada);
    d.hoverZone = 0;
    PararTimer(hwnd, d);
    if (dejada != 0) avisos.add(CodigoSalida(dejada));
    avisos.add(ZR_MOUSEOUT);
  } else if (id == TIMER_DELAY) {
    DebugStop(d.MouseCapt == 2,
              "aqui data->MouseCapt no puede llegar con un valor de dos, por que es para el boton del medio");
    DebugStop(d.MouseCapt == 0, "data->MouseCapt = 0 aqui es un error");
    if (d.MouseCapt != 1 && d.MouseCapt != 3) return;
    PararTimer(hwnd, d);
    // Starting with true makes the first repeat tick a step. With delay 400 and period 150 the
    // steps fall at 550, 850 and 1150 ms, every second tick, with the blink in between.
    d.blink = true;
    IniciarTimer(hwnd, d, TIMER_REPETICION, static_cast<UINT>(d.period));
  } else if (id == TIMER_REPETICION) {
    if (d.MouseCapt == 0) return;
    bool cambio = false;
    if (d.blink) {
      d.blink = false;
      cambio = Paso(d, d.MouseCapt == 1 ? 1 : 3);
    } else {
      d.blink = true;
    }
    // Both halves of the blink need a repaint, even when the value is at its limit.
    InvalidarZona(hwnd, d, d.MouseCapt);
    if (cambio) avisos.add(ZRSCROLL_CHANGE);
  }
  avisos.enviar(hwnd);
}

void Pintar(HWND hwnd, const DatosScroll& d) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // While strip and zone heights disagree the image is not read, since the source rows below would
  // be wrong.
  if (!d.valid) {
    PaintClient(hdc, ps.rcPaint, nullptr, SRCCOPY);
    EndPaint(hwnd, &ps);
    return;
  }
  for (int zona = 1; zona <= 3; ++zona) {
    const int tope = TopeZona(d, zona);
    const int alto = d.zoneHeight[zona];
    // Skips the zones outside the update rectangle.
    if (tope >= ps.rcPaint.bottom || tope + alto <= ps.rcPaint.top) continue;
    // Look 0 is the disabled frame, or the rest look when the strip has none.
    int look = 0;
    if (d.enabled) {
      int l = 0;
      if (d.hoverZone == zona) {
        if (d.TimerEnabled == TIMER_REPETICION && d.blink) {
          l = 0;
        } else if (d.MouseCapt != 0) {
          l = 2;
        } else {
          l = 1;
        }
      }
      look = d.hasDisabledFrame + l;
    }
    // The zones above take all their looks in the strip, hence Looks times tope. With heights 20,
    // 30 and 20 and four looks, hovered zone 2 is look 2 and is read from row 4 * 20 + 2 * 30 =
    // 140.
    BitBlt(hdc, 0, tope, d.width, alto, d.image, 0, Looks(d) * tope + look * alto, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

bool Entrada(HWND hwnd, DatosScroll& d, UINT message, WPARAM wparam, LPARAM lparam) {
  // The mouse messages count as handled even when the control is inactive; they just have no
  // effect.
  const bool activo = d.enabled && d.valid;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (activo) Presion(hwnd, d, lparam);
      return true;
    case WM_MOUSEMOVE:
      if (activo) Movimiento(hwnd, d, lparam);
      return true;
    case WM_LBUTTONUP:
      if (activo && d.MouseCapt != 0) Liberacion(hwnd, d);
      return true;
    case WM_CAPTURECHANGED:
      if (activo && d.MouseCapt != 0) CapturaPerdida(hwnd, lparam);
      return true;
    case WM_TIMER:
      // KillTimer does not remove a WM_TIMER already in the queue, so a tick of a timer other than
      // the current one is dropped here.
      if (d.enabled && static_cast<int>(wparam) == d.TimerEnabled) Tick(hwnd, d, static_cast<int>(wparam));
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK ProcScroll(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcControl<DatosScroll, Mensaje, Entrada, Pintar>(hwnd, message, wparam, lparam);
}

}  // namespace zr
