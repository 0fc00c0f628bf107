#include "puzzle/soltar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controls/zr_objects.h"
#include "puzzle/arrastre.h"
#include "puzzle/avisos.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "util/geometry.h"
#include "win32/user.h"

namespace {

// A growing area of tile rectangles.
struct Area {
  POINT pos;
  POINT tam{0, 0};
  void Sumar(POINT p, POINT t) {
    const RECTDATA u = VecSolaparCuadros(pos, tam, p, t, VEC_AREA_OR);
    pos = u.pos;
    tam = u.tam;
  }
};

bool Cerca(POINT a, POINT b) {
  // The reach is a square with its edges included: a difference of (6, -6) passes, (7, 0) does
  // not.
  return std::abs(a.x - b.x) <= DISTANCIA_PEGADO && std::abs(a.y - b.y) <= DISTANCIA_PEGADO;
}

// Consecutive numbers need not be side by side: with 4 columns, pieces 3 and 4 lie in rows 0 and
// 1.
bool MismaFila(DWORD a, DWORD b) { return a / NumColumnas == b / NumColumnas; }

void Notificar(int v, WPARAM codigo) {
  HWND hwnd = Vistas[v].Hwnd;
  SendMessage(GetParent(hwnd), WM_ZRMESSAGE, codigo, reinterpret_cast<LPARAM>(hwnd));
}

void Deseleccionar(int v, DWORD j) {
  Piezas[j].Seleccion = 1;
  PintarVista(v, Piezas[j].Pos, TamTile, true);
}

// The first piece of view t (in stacking order, outside group g) for which P lies within reach of
// the exact place beside it; P becomes that place.
bool BuscarVecino(int t, DWORD i, DWORD g, POINT& P, DWORD* vecino) {
  const DWORD columnas = static_cast<DWORD>(NumColumnas);
  const POINT celda = TamCelda;
  for (DWORD k = 0; k < VistaCuenta[t]; ++k) {
    const DWORD j = PiezaDeVista(t, k);
    // Group 0 means loose, so two loose pieces do not count as members of one group.
    if (Piezas[j].Grupo != 0 && Piezas[j].Grupo == g) continue;
    const POINT q = Piezas[j].Pos;
    POINT exacta;
    // With 4 columns, piece 5 looks for 1 above, 6 to the right, 9 below and 4 to the left. The
    // test on i keeps the unsigned subtraction from wrapping in the top row.
    if (i >= columnas && j == i - columnas && Cerca(q, Vec(P.x, P.y - celda.y))) {
      exacta = Vec(q.x, q.y + celda.y);
    } else if (j == i + 1 && MismaFila(i, j) && Cerca(q, Vec(P.x + celda.x, P.y))) {
      exacta = Vec(q.x - celda.x, q.y);
    } else if (j == i + columnas && Cerca(q, Vec(P.x, P.y + celda.y))) {
      exacta = Vec(q.x, q.y - celda.y);
    } else if (i >= 1 && j == i - 1 && MismaFila(i, j) && Cerca(q, Vec(P.x - celda.x, P.y))) {
      exacta = Vec(q.x + celda.x, q.y);
    } else {
      continue;
    }
    P = exacta;
    *vecino = j;
    if (Seleccionada(j)) Deseleccionar(t, j);
    return true;
  }
  return false;
}

// The m entries at the front of s's segment go to the front of t's; the counts follow.
void PasarEntradas(int s, int t, DWORD m, bool* t_estaba_vacia, bool* s_quedo_vacia) {
  *t_estaba_vacia = false;
  *s_quedo_vacia = false;
  if (t == s) return;
  if (t < s) {
    // With starts 0, 3, 5 and counts 3, 2, 4, passing 2 entries from view 2 to view 0 moves the
    // block from 5 to 0; the starts become 0, 5, 7 and the counts 5, 2, 2.
    MoverBloque(VistaInicio[s], m, VistaInicio[t]);
    for (int v = t + 1; v <= s; ++v) VistaInicio[v] += m;
  } else {
    // Towards a later view the starts drop first, since the block's target is t's start once the m
    // entries have left s.
    for (int v = s + 1; v <= t; ++v) VistaInicio[v] -= m;
    MoverBloque(VistaInicio[s], m, VistaInicio[t]);
  }
  *t_estaba_vacia = VistaCuenta[t] == 0;
  VistaCuenta[t] += m;
  VistaCuenta[s] -= m;
  *s_quedo_vacia = VistaCuenta[s] == 0;
}

void RepintarAreas(int s, int t, const Area& vieja, const Area& nueva) {
  if (t == s) {
    const RECTDATA u = VecSolaparCuadros(vieja.pos, vieja.tam, nueva.pos, nueva.tam, VEC_AREA_OR);
    if (u.resultado) {
      PintarVista(t, u.pos, u.tam, true);
      return;
    }
  }
  PintarVista(s, vieja.pos, vieja.tam, true);
  PintarVista(t, nueva.pos, nueva.tam, true);
}

// Within a single view both flags stay false, so nothing is sent.
void Avisos(int s, int t, bool t_estaba_vacia, bool s_quedo_vacia) {
  if (t_estaba_vacia) Notificar(t, PZ_OCUPADO);
  if (s_quedo_vacia) Notificar(s, PZ_VACIO);
}

bool Completo(int t) {
  const DWORD n = NumPiezas();
  if (VistaCuenta[t] != n || Terminado) return false;
  for (DWORD k = 0; k < n; ++k) {
    // A merged group keeps the highest label, and the last piece brings label n when it joins, so
    // the finished puzzle is one group labelled n.
    if (Piezas[PiezaDeVista(t, k)].Grupo != n) return false;
  }
  return true;
}

}  // namespace

bool PiezaEnPunto(int v, POINT p, DWORD* posicion) {
  if (!PuzzleExiste() || v < 0 || v >= NUMVISTAS) return false;
  // The search runs front to back, so the first hit is the topmost piece; on a miss `posicion` is
  // left untouched.
  for (DWORD k = 0; k < VistaCuenta[v]; ++k) {
    const DWORD i = PiezaDeVista(v, k);
    const POINT q = Piezas[i].Pos;
    if (q.x < p.x && p.x < q.x + TamTile.x && q.y < p.y && p.y < q.y + TamTile.y &&
        DentroHoja(i, p.x - q.x, p.y - q.y)) {
      *posicion = k;
      return true;
    }
  }
  return false;
}

void JuntarSeleccion(int v, DWORD k, bool repintar) {
  if (!PuzzleExiste() || k >= VistaCuenta[v]) return;
  const DWORD inicio = VistaInicio[v];
  if (k != 0) MoverBloque(inicio + k, 1, inicio);
  const DWORD i = ListaVistas[inicio];
  Area r{Piezas[i].Pos, TamTile};
  const bool seleccion = Seleccionada(i);
  const DWORD g = Piezas[i].Grupo;
  if (seleccion || g != 0) {
    DWORD hueco = 1;
    for (DWORD q = 1; q < VistaCuenta[v]; ++q) {
      const DWORD j = ListaVistas[inicio + q];
      // A selected piece gathers the selection even if it also has a group. Each match goes to
      // slot `hueco` and the skipped entries slide back one: D A B C with B matching becomes D B A
      // C, so the others keep their order.
      if (seleccion ? !Seleccionada(j) : Piezas[j].Grupo != g) continue;
      MoverBloque(inicio + q, 1, inicio + hueco);
      ++hueco;
      r.Sumar(Piezas[j].Pos, TamTile);
    }
  }
  if (repintar) PintarVista(v, r.pos, r.tam, false);
}

void SoltarPieza(int t, int s, DWORD i, POINT P) {
  DebugStop(!PuzzleExiste(), "que hago aqui en estas condiciones");
  if (!PuzzleExiste() || i >= NumPiezas()) return;
  const DWORD g = Piezas[i].Grupo;

  DWORD j = 0;
  const bool pegada = !Terminado && BuscarVecino(t, i, g, P, &j);
  DWORD G = 0;
  bool relabel_j = false, i_toma_G = false;
  const DWORD h = pegada ? Piezas[j].Grupo : 0;
  if (pegada) {
    // The joined group takes the larger label, a loose piece counting as its index plus one. Loose
    // pieces 4 and 5 form group 6; if piece 4 belongs to group 9 instead, piece 5 takes 9.
    G = h != 0 ? h : j + 1;
    relabel_j = h == 0;
    if (g == 0) {
      if (i + 1 > G) {
        G = i + 1;
        relabel_j = true;
      }
    } else if (G < g) {
      G = g;
      relabel_j = true;
    } else {
      i_toma_G = true;
    }
  }

  Area vieja{Piezas[i].Pos, TamTile};
  Area nueva{P, TamTile};
  DWORD m = 1;
  if (g == 0) {
    Piezas[i].Pos = P;
    if (pegada) Piezas[i].Grupo = G;
  } else {
    // P is already the exact place if a neighbour was found, so the whole group shifts by the
    // corrected distance.
    const POINT delta = P - Piezas[i].Pos;
    m = 0;
    // Counting stops at the first piece outside the group; m is then the number of entries
    // PasarEntradas moves.
    for (DWORD k = 0; k < VistaCuenta[s] && Piezas[PiezaDeVista(s, k)].Grupo == g; ++k, ++m) {
      Pieza& pieza = Piezas[PiezaDeVista(s, k)];
      vieja.Sumar(pieza.Pos, TamTile);
      pieza.Pos += delta;
      if (pegada && i_toma_G) pieza.Grupo = G;
      nueva.Sumar(pieza.Pos, TamTile);
    }
  }
  if (relabel_j) {
    if (h != 0) {
      // The neighbour's group may be scattered through t's stacking order, so the whole segment is
      // scanned.
      for (DWORD k = 0; k < VistaCuenta[t]; ++k) {
        Pieza& pieza = Piezas[PiezaDeVista(t, k)];
        if (pieza.Grupo == h) pieza.Grupo = G;
      }
    } else {
      Piezas[j].Grupo = G;
    }
  }

  bool t_estaba_vacia = false, s_quedo_vacia = false;
  PasarEntradas(s, t, m, &t_estaba_vacia, &s_quedo_vacia);

  // The count of t must already include the dropped pieces, so this test follows PasarEntradas.
  if (Completo(t)) {
    ResueltoJugando = true;
    Rendirse();
    NotificarFinPuzzle();
    return;
  }
  RepintarAreas(s, t, vieja, nueva);
  Avisos(s, t, t_estaba_vacia, s_quedo_vacia);
  if (pegada) NotificarPiezaPegada();
}

void MoverSeleccion(int s, int t, POINT P) {
  const DWORD front = PiezaDeVista(s, 0);
  const POINT offset = P - Piezas[front].Pos;
  // With a tile 100 wide, a cell 60 wide and a view 400 wide, x is kept from -20 to 340. Each
  // piece is limited on its own, so spacing within the selection can change at an edge.
  const POINT margen = Vec(static_cast<LONG>((TamTile.x - TamCelda.x) / 2.0),
                           static_cast<LONG>((TamTile.y - TamCelda.y) / 2.0));
  const POINT limite = TamVista(t) - TamCelda;
  Area vieja{Piezas[front].Pos};
  Area nueva{P};
  DWORD m = 0;
  for (DWORD k = 0; k < VistaCuenta[s] && Seleccionada(PiezaDeVista(s, k)); ++k, ++m) {
    Pieza& pieza = Piezas[PiezaDeVista(s, k)];
    vieja.Sumar(pieza.Pos, TamTile);
    pieza.Pos += offset;
    if (pieza.Pos.x < -margen.x) pieza.Pos.x = -margen.x;
    if (pieza.Pos.x > limite.x) pieza.Pos.x = limite.x;
    if (pieza.Pos.y < -margen.y) pieza.Pos.y = -margen.y;
    if (pieza.Pos.y > limite.y) pieza.Pos.y = limite.y;
    nueva.Sumar(pieza.Pos, TamTile);
  }
  bool t_estaba_vacia = false, s_quedo_vacia = false;
  PasarEntradas(s, t, m, &t_estaba_vacia, &s_quedo_vacia);
  RepintarAreas(s, t, vieja, nueva);
  Avisos(s, t, t_estaba_vacia, s_quedo_vacia);
}

bool SoltarEnOtraVista(int s, HWND x) {
  const int b = GetDlgCtrlID(x) - ID_VISTA;
  const bool es_vista = b != s && b >= 0 && b < NUMVISTAS;
  HWND destino = x;
  POINT pos = Arrastre.PosDibujada;
  if (es_vista && x == Vistas[b].BotonBox) {
    destino = Vistas[b].Hwnd;
    const POINT tam = TamVista(b);
    pos = Vec((tam.x - TamTile.x) / 2, (tam.y - TamTile.y) / 2);
  }
  // A control number in range is not enough: the window must also be the view itself, or its box
  // button replaced by the view above.
  if (!es_vista || destino == nullptr || destino != Vistas[b].Hwnd) {
    CancelarArrastre(s);
    return false;
  }
  const DWORD i = PiezaDeVista(s, 0);
  if (!Seleccionada(i)) {
    SoltarPieza(b, s, i, pos);
  } else {
    // The selection arriving in b replaces b's own.
    for (DWORD k = 0; k < VistaCuenta[b]; ++k) {
      const DWORD j = PiezaDeVista(b, k);
      if (Seleccionada(j)) Deseleccionar(b, j);
    }
    MoverSeleccion(s, b, pos);
  }
  Modificado = true;
  return true;
}

void PasarSueltas(int s, int t, const DWORD* piezas, const POINT* lugares, DWORD m) {
  if (!PuzzleExiste() || m == 0 || s == t) return;
  const DWORD n = NumPiezas();
  // s's segment in its new order: the moving pieces first, the others after them as they were.
  std::vector<char> mueve(n, 0);
  for (DWORD k = 0; k < m; ++k) mueve[piezas[k]] = 1;
  DWORD* segmento = ListaVistas.get() + VistaInicio[s];
  std::vector<DWORD> resto;
  resto.reserve(VistaCuenta[s]);
  DWORD movidas = 0;
  for (DWORD k = 0; k < VistaCuenta[s]; ++k) {
    if (mueve[segmento[k]]) ++movidas;
    else resto.push_back(segmento[k]);
  }
  DebugStop(movidas != m, "piezas que no estan en la vista");
  // A piece absent from s or listed twice leaves `movidas` below m; returning here leaves the
  // state unchanged.
  if (movidas != m) return;
  // For example, segment 7 2 5 9 with `piezas` 5 7 becomes 5 7 2 9, ready for PasarEntradas to
  // take the first m.
  std::copy(piezas, piezas + m, segmento);
  std::copy(resto.begin(), resto.end(), segmento + m);
  // Grupo is not touched, so the pieces must be loose: relabelling in SoltarPieza scans one view
  // and would miss members left in another.
  for (DWORD k = 0; k < m; ++k) {
    Pieza& pieza = Piezas[piezas[k]];
    pieza.Pos = lugares[k];
    pieza.Seleccion = 1;
  }
  bool t_estaba_vacia = false, s_quedo_vacia = false;
  PasarEntradas(s, t, m, &t_estaba_vacia, &s_quedo_vacia);
  PintarVistaCompleta(s, true);
  PintarVistaCompleta(t, true);
  Avisos(s, t, t_estaba_vacia, s_quedo_vacia);
  Modificado = true;
}
