#include "puzzle/arrastre.h"

#include <cstdint>
#include <cstring>

#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/reloj.h"
#include "puzzle/soltar.h"
#include "puzzle/vistas.h"
#include "util/geometry.h"
#include "util/invalidate_rect.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/user.h"

EstadoArrastre Arrastre;

namespace {

bool EsHija(HWND hwnd) { return hwnd != nullptr && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// A screen copy between a window's DC and one of the drag surfaces.
void Copiar(HDC destino, POINT pos, POINT tam, HDC fuente, POINT desde) {
  BitBlt(destino, pos.x, pos.y, tam.x, tam.y, fuente, desde.x, desde.y, SRCCOPY);
}

void CopiarAVentana(HWND hwnd, POINT pos, POINT tam, HDC fuente, POINT desde) {
  HDC dc = GetDC(hwnd);
  Copiar(dc, pos, tam, fuente, desde);
  ReleaseDC(hwnd, dc);
}

void CopiarDeVentana(HDC destino, POINT pos, POINT tam, HWND hwnd, POINT desde) {
  HDC dc = GetDC(hwnd);
  Copiar(destino, pos, tam, dc, desde);
  ReleaseDC(hwnd, dc);
}

// The background under the piece's tile at `pos` of view v, from the view's picture (clipped to the
// view; the rest of the save-under stays as it was).
void GuardarFondo(int v, POINT pos) {
  Vista& vista = Vistas[v];
  if (!vista.Imagen) return;
  const RECTDATA r = VecSolaparCuadros(pos, TamTile, Vec(0, 0), TamVista(v), VEC_AREA_AND);
  if (!r.resultado || r.tam.x <= 0 || r.tam.y <= 0) return;
  const POINT en = r.pos - pos;
  DrawDibDraw(vista.DrawDib, FondoArrastreDc.hdc(), en.x, en.y, r.tam.x, r.tam.y,
              &vista.Header, vista.Imagen.get(), r.pos.x, r.pos.y, r.tam.x, r.tam.y,
              0);
}

// Walks piece i's inside runs: escribir(fila, x, fuente, n) writes n pixels of the scaled picture at
// composite column x of the row; on a selected piece's even rows every third pixel is then written
// again inverted through pixel(fila, x, b, g, r).
template <typename Tramo, typename Pixel>
void RecorrerPieza(DWORD i, POINT lugar, Tramo escribir, Pixel pixel) {
  const bool seleccionada = Seleccionada(i);
  const MascaraPieza& mascara = MascaraDe(i);
  const POINT origen = OrigenPieza(i);
  for (int ty = 0; ty < TamTile.y; ++ty) {
    if (mascara.inicio[ty] == mascara.inicio[ty + 1]) continue;
    const BYTE* fuente = PixelEscalado(0, origen.y + ty);
    BYTE* fila = CompuestoBits + static_cast<std::ptrdiff_t>(CompuestoAltoMenos1 - (lugar.y + ty)) * CompuestoStride;
    const bool puntos = seleccionada && ty % 2 == 0;
    for (int k = mascara.inicio[ty]; k < mascara.inicio[ty + 1]; ++k) {
      const ::Tramo t = mascara.tramos[k];
      const BYTE* p = fuente + 3 * (origen.x + t.x0);
      escribir(fila, lugar.x + t.x0, p, t.x1 - t.x0);
      if (!puntos) continue;
      for (int tx = t.x0 + (3 - t.x0 % 3) % 3; tx < t.x1; tx += 3) {
        const BYTE* q = fuente + 3 * (origen.x + tx);
        pixel(fila, lugar.x + tx, static_cast<BYTE>(255 - q[0]), static_cast<BYTE>(255 - q[1]),
              static_cast<BYTE>(255 - q[2]));
      }
    }
  }
}

}  // namespace

void DibujarPieza(DWORD i, POINT lugar) {
  switch (Formato.Bits) {
    case 16: {
      // Three table lookups a pixel; the tables were made when the format was probed.
      const auto& t = Formato.Tabla;
      const auto pixel = [&t](BYTE* fila, int x, BYTE b, BYTE g, BYTE r) {
        const std::uint16_t v = static_cast<std::uint16_t>(t[0][r] + t[1][g] + t[2][b]);
        std::memcpy(fila + 2 * x, &v, 2);
      };
      RecorrerPieza(
          i, lugar,
          [&t](BYTE* fila, int x, const BYTE* p, int n) {
            BYTE* d = fila + 2 * x;
            for (int k = 0; k < n; ++k, p += 3, d += 2) {
              const std::uint16_t v = static_cast<std::uint16_t>(t[0][p[2]] + t[1][p[1]] + t[2][p[0]]);
              std::memcpy(d, &v, 2);
            }
          },
          pixel);
      break;
    }
    case 24:
      RecorrerPieza(
          i, lugar, [](BYTE* fila, int x, const BYTE* p, int n) { std::memcpy(fila + 3 * x, p, 3 * static_cast<std::size_t>(n)); },
          [](BYTE* fila, int x, BYTE b, BYTE g, BYTE r) {
            fila[3 * x] = b;
            fila[3 * x + 1] = g;
            fila[3 * x + 2] = r;
          });
      break;
    case 32:
      // Each pixel one 4-byte load and store: the stored rows keep a spare byte after the last pixel.
      RecorrerPieza(
          i, lugar,
          [](BYTE* fila, int x, const BYTE* p, int n) {
            BYTE* d = fila + 4 * x;
            for (int k = 0; k < n; ++k, p += 3, d += 4) {
              std::uint32_t v;
              std::memcpy(&v, p, 4);
              v &= 0xFFFFFFu;
              std::memcpy(d, &v, 4);
            }
          },
          [](BYTE* fila, int x, BYTE b, BYTE g, BYTE r) {
            fila[4 * x] = b;
            fila[4 * x + 1] = g;
            fila[4 * x + 2] = r;
            fila[4 * x + 3] = 0;
          });
      break;
    default:
      break;
  }
}

namespace {

void MoverPieza(int v, HWND hwnd, POINT p) {
  POINT pantalla = p;
  ClientToScreen(hwnd, &pantalla);
  HWND bajo = WindowFromPoint(pantalla);

  HWND nuevo = Arrastre.Destino;
  POINT pos{};
  bool por_boton = false;
  HCURSOR cursor = CursorFlecha;
  if (EsHija(bajo)) {
    const int b = GetDlgCtrlID(bajo) - ID_VISTA;
    if (b >= 0 && b < NUMVISTAS && bajo == Vistas[b].BotonBox && Vistas[b].Hwnd != nullptr) {
      // Over a box button the piece goes outside the box view's visible part: it vanishes.
      nuevo = Vistas[b].Hwnd;
      POINT ancla = Arrastre.Ancla;
      ScreenToClient(nuevo, &ancla);
      pos = ancla - Arrastre.Ancla;
      por_boton = true;
      cursor = CursorBox;
    } else if (b >= 0 && b < NUMVISTAS && bajo == Vistas[b].Hwnd) {
      nuevo = bajo;
    }
  }
  MostrarCursor(cursor);
  if (!por_boton) {
    pos = pantalla;
    ScreenToClient(nuevo, &pos);
    pos -= Arrastre.Ancla;
  }

  const POINT tile = TamTile;
  const POINT viejo = Arrastre.PosDibujada;
  HDC compuesto = CompuestoDc.hdc();
  HDC fondo = FondoArrastreDc.hdc();
  POINT zona_pos = pos, zona_tam = tile, lugar{0, 0};
  if (nuevo == Arrastre.Destino) {
    const RECTDATA u = VecSolaparCuadros(viejo, tile, pos, tile, VEC_AREA_OR);
    if (u.resultado) {
      CopiarDeVentana(compuesto, Vec(0, 0), u.tam, nuevo, u.pos);
      Copiar(compuesto, viejo - u.pos, tile, fondo, Vec(0, 0));
      zona_pos = u.pos;
      zona_tam = u.tam;
      lugar = pos - u.pos;
    } else {
      CopiarAVentana(nuevo, viejo, tile, fondo, Vec(0, 0));
      CopiarDeVentana(compuesto, Vec(0, 0), tile, nuevo, pos);
    }
  } else {
    CopiarAVentana(Arrastre.Destino, viejo, tile, fondo, Vec(0, 0));
    CopiarDeVentana(compuesto, Vec(0, 0), tile, nuevo, pos);
    Arrastre.Destino = nuevo;
  }
  Copiar(fondo, Vec(0, 0), tile, compuesto, lugar);
  Arrastre.PosDibujada = pos;
  DibujarPieza(PiezaDeVista(v, 0), lugar);
  CopiarAVentana(Arrastre.Destino, zona_pos, zona_tam, compuesto, Vec(0, 0));
}

// The smallest rectangle around the tiles added to it.
struct AreaCambios {
  bool hay = false;
  POINT pos{0, 0};
  POINT tam{0, 0};
  void Sumar(POINT p, POINT t = TamTile) {
    if (!hay) {
      hay = true;
      pos = p;
      tam = t;
      return;
    }
    const RECTDATA u = VecSolaparCuadros(pos, tam, p, t, VEC_AREA_OR);
    pos = u.pos;
    tam = u.tam;
  }
};

void DibujarBanda(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  Polyline(dc, Arrastre.Banda, 5);
  ReleaseDC(hwnd, dc);
}

void MoverBanda(HWND hwnd, POINT p) {
  DibujarBanda(hwnd);
  const POINT a = Arrastre.Ancla;
  const LONG izquierda = p.x < a.x ? p.x : a.x, derecha = p.x > a.x ? p.x : a.x;
  const LONG arriba = p.y < a.y ? p.y : a.y, abajo = p.y > a.y ? p.y : a.y;
  Arrastre.Banda[0] = Vec(izquierda, arriba);
  Arrastre.Banda[1] = Vec(derecha, arriba);
  Arrastre.Banda[2] = Vec(derecha, abajo);
  Arrastre.Banda[3] = Vec(izquierda, abajo);
  Arrastre.Banda[4] = Vec(izquierda, arriba);
  DibujarBanda(hwnd);
}

void SoltarPiezaArrastrada(int v, HWND hwnd, POINT p) {
  MostrarCursor(CursorFlecha);
  POINT pantalla = p;
  ClientToScreen(hwnd, &pantalla);
  HWND bajo = WindowFromPoint(pantalla);
  JuntarSeleccion(v, 0, true);
  if (bajo == hwnd) {
    const DWORD i = PiezaDeVista(v, 0);
    if (!Seleccionada(i)) {
      SoltarPieza(v, v, i, Arrastre.PosDibujada);
    } else {
      MoverSeleccion(v, v, Arrastre.PosDibujada);
    }
    Modificado = true;
  } else if (!EsHija(bajo)) {
    CancelarArrastre(v);
    return;
  } else if (!SoltarEnOtraVista(v, bajo)) {
    return;
  }
  // A snap moves the piece up to 6 pixels away from where it was drawn: the screen there is
  // repainted from the picture, which already shows the state after the drop.
  InvalidateRectEx(Arrastre.Destino, Arrastre.PosDibujada, TamTile, false);
}

void SoltarBanda(int v, HWND hwnd) {
  DibujarBanda(hwnd);
  const POINT pos = Arrastre.Banda[0];
  const POINT tam = Arrastre.Banda[2] - Arrastre.Banda[0];
  // Only the tiles whose selection changed are recomposed: those now selected lie around the band,
  // those no longer selected wherever the last band was.
  AreaCambios ganadas, perdidas;
  for (DWORD k = 0; k < VistaCuenta[v]; ++k) {
    Pieza& pieza = Piezas[PiezaDeVista(v, k)];
    const bool dentro =
        pieza.Grupo == 0 && VecSolaparCuadros(pieza.Pos, TamTile, pos, tam, VEC_NO_CALCULAR).resultado;
    const BYTE seleccion = dentro ? 0 : 1;
    if (pieza.Seleccion == seleccion) continue;
    pieza.Seleccion = seleccion;
    (dentro ? ganadas : perdidas).Sumar(pieza.Pos);
  }
  if (ganadas.hay && perdidas.hay &&
      VecSolaparCuadros(ganadas.pos, ganadas.tam, perdidas.pos, perdidas.tam, VEC_NO_CALCULAR).resultado) {
    ganadas.Sumar(perdidas.pos, perdidas.tam);
    perdidas.hay = false;
  }
  for (const AreaCambios* a : {&ganadas, &perdidas}) {
    if (a->hay) PintarVista(v, a->pos, a->tam, true);
  }
}

}  // namespace

void PulsarVista(int v, HWND hwnd, POINT p) {
  Arrastre.Ancla = p;
  SetCapture(hwnd);
  DWORD k = 0;
  if (PiezaEnPunto(v, p, &k)) {
    if (RelojPendiente) {
      RelojPendiente = false;
      Pausado = false;
      IniciarReloj();
    }
    if (k != 0) MoverBloque(VistaInicio[v] + k, 1, VistaInicio[v]);
    const Pieza& pieza = Piezas[PiezaDeVista(v, 0)];
    Arrastre.PosDibujada = pieza.Pos;
    PintarVista(v, pieza.Pos, TamTile, false, true);
    Arrastre.Ancla = p - pieza.Pos;
    Arrastre.Modo = ARRASTRE_PIEZA;
    GuardarFondo(v, pieza.Pos);
    Arrastre.Destino = hwnd;
    MoverVista(v, hwnd, p);
    return;
  }
  for (POINT& punto : Arrastre.Banda) punto = p;
  Arrastre.Modo = ARRASTRE_BANDA;
}

void MoverVista(int v, HWND hwnd, POINT p) {
  if (Arrastre.Modo == ARRASTRE_PIEZA && PuzzleExiste() && VistaCuenta[v] > 0) {
    MoverPieza(v, hwnd, p);
  } else if (Arrastre.Modo == ARRASTRE_BANDA) {
    MoverBanda(hwnd, p);
  }
}

void SoltarVista(int v, HWND hwnd, POINT p) {
  Arrastre.Soltando = true;
  if (Arrastre.Modo == ARRASTRE_PIEZA && PuzzleExiste() && VistaCuenta[v] > 0) {
    SoltarPiezaArrastrada(v, hwnd, p);
  } else if (Arrastre.Modo == ARRASTRE_BANDA) {
    SoltarBanda(v, hwnd);
  }
  Arrastre.Modo = ARRASTRE_NADA;
  Arrastre.Soltando = false;
}

void CancelarArrastre(int v) {
  CopiarAVentana(Arrastre.Destino, Arrastre.PosDibujada, TamTile, FondoArrastreDc.hdc(), Vec(0, 0));
  PintarVista(v, Piezas[PiezaDeVista(v, 0)].Pos, TamTile, true);
}
