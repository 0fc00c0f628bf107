#include "screens/newgame/new_game_window.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/partida_aparte.h"
#include "puzzle/picar.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_state.h"
#include "screens/common/message_window.h"
#include "screens/common/picture_window_proc.h"
#include "screens/common/window_drag.h"
#include "screens/newgame/image_preview_window.h"
#include "screens/newgame/new_game_start.h"
#include "screens/newgame/new_game_thumbnail.h"
#include "screens/newgame/own_picture.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/tool_bar.h"
#include "util/app_path.h"
#include "util/ayuda.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndNew = nullptr;
int ImagenSeleccionada = 0;
int PrimeraImagen = 0;
int PestanaActual = 0;
int FormaPieza = 0;
FileManager ListaImagenes;
HWND HwndMiniatura[NUM_PREVIEW_FS] = {};
std::unique_ptr<ControlDC> FondoNewDc;

namespace {

const char* const CLASE_NEW = "CWNDNEW";
constexpr DWORD ESTILO_NEW = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD ESTILO_CONTROL = WS_CHILD | WS_CLIPSIBLINGS;
constexpr int NUM_PESTANAS = 4;
constexpr POINT POS_TITULO{125, 1};
constexpr POINT TAM_TITULO{228, 48};
constexpr POINT POS_PANEL{105, 0};
constexpr POINT TAM_SNAPSHOT{530, 230};
constexpr int ANCHO_PANEL = 500;
constexpr int ALTO_PANEL = 230;

constexpr DWORD bmpNewTitulo = 2000;   // + 10 x tab + language
constexpr DWORD bmpNewPestana = 1000;  // + 10 x tab + language
constexpr DWORD bmpNewAjustar = 199;
constexpr DWORD bmpNewNatural = 198;
constexpr DWORD bmpNewScroll = 197;
constexpr DWORD bmpNewForma = 184;  // + shape
constexpr DWORD bmpNewMuestra = 106;
constexpr DWORD bmpNewAgregar = 440;
constexpr int TEXTO_QUITAR_IMAGEN = 7750;
constexpr UINT IDS_FILAS = 50;
constexpr UINT IDS_COLUMNAS = 60;
constexpr UINT IDS_PIEZAS = 70;

constexpr POINT POS_PESTANA[NUM_PESTANAS] = {{0, 63}, {0, 109}, {0, 157}, {0, 203}};
// Two rows of three places; NUM_PIEZAS uses the first row.
constexpr POINT POS_FORMA[6] = {{371, 78}, {427, 78}, {482, 78}, {371, 134}, {427, 134}, {482, 134}};
static_assert(NUM_PIEZAS <= 6, "ajustar este switch al valor de NUM_PIEZAS");
constexpr int Y_TEXTO[3] = {80, 120, 160};
// The readouts of the two spins, below the size buttons and below the count texts, in a smaller
// type than the labels.
constexpr POINT POS_LECTURA_TAM{412, 207};
constexpr POINT POS_LECTURA_CANT{410, 200};
constexpr int ALTO_LECTURA = 15;

// The surfaces this window owns, created with it and deleted with it.
struct Superficies {
  ControlDC Titulo;
  ControlDC TituloRespaldo;
  ControlDC Snapshot{true};
  ControlDC Aceptar;
  ControlDC Cancelar;
  ControlDC Ajustar;
  ControlDC Natural;
  ControlDC Scroll;
  ControlDC Muestra;
  ControlDC Agregar;
  ControlDC Quitar;
  ControlDC Pestanas[NUM_PESTANAS];
  ControlDC Formas[NUM_PIEZAS];
};
std::unique_ptr<Superficies> Dc;

HWND HwndAceptar = nullptr;
HWND HwndCancelar = nullptr;
HWND HwndPestana[NUM_PESTANAS] = {};
HWND HwndFormaBoton[NUM_PIEZAS] = {};
HWND HwndAjustar = nullptr;
HWND HwndNatural = nullptr;
HWND HwndMuestra = nullptr;
HWND HwndAyudaNew = nullptr;
HWND HwndVer = nullptr;
HWND HwndScrollTam = nullptr;
HWND HwndScrollCant = nullptr;
HWND HwndPaginas = nullptr;  // the pages of the picture list, five thumbnails a page
HWND HwndAgregar = nullptr;
HWND HwndQuitar = nullptr;
HWND HwndEtiqueta[3] = {};
HWND HwndValor[3] = {};
HWND HwndLecturaTam = nullptr;   // "157 % · 629 × 472 px": the scale and the picture on the table
HWND HwndLecturaCant = nullptr;  // "130 (13 × 10)": the pieces, columns by rows

ArrastreVentana Arrastre;
// The hint button's state for the game put aside, which gets it back with the game.
bool HintAparte = true;

HWND CrearControl(HWND padre, const char* clase, POINT pos, bool visible, int id = 0) {
  return CreateWindowEx(0, clase, "", ESTILO_CONTROL | (visible ? WS_VISIBLE : 0), pos.x, pos.y, 50, 50, padre,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandle(nullptr), nullptr);
}

LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }

HWND CrearBoton(HWND padre, const char* clase, POINT pos, bool visible, ControlDC& tira, DWORD id_imagen, int id = 0) {
  tira.LoadResBitmap(id_imagen);
  HWND boton = CrearControl(padre, clase, pos, visible, id);
  SendMessage(boton, ZR_SETDC, 0, Imagen(tira));
  return boton;
}

HWND CrearAnimado(HWND padre, POINT pos, bool visible, HIMAGE tira) {
  HWND boton = CrearControl(padre, "CZRANIM", pos, visible);
  SendMessage(boton, ZRANIM_SETFILAS, 0, 1);
  SendMessage(boton, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(boton, ZRANIM_SETCUADRO, 0, 0);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(tira));
  return boton;
}

HIMAGE TiraOpciones(const std::unique_ptr<ControlDC>& dc) { return dc ? static_cast<HIMAGE>(*dc) : nullptr; }

HWND CrearScroll(HWND padre, POINT pos = POINT{365, 61}) {
  HWND scroll = CrearControl(padre, "CZRSROLL", pos, false);
  SendMessage(scroll, ZRSCROLL_SETUPSIZEY, 0, 40);
  SendMessage(scroll, ZRSCROLL_SETHOTSPOTSIZEY, 0, 79);
  SendMessage(scroll, ZRSCROLL_SETDOWNSIZEY, 0, 41);
  SendMessage(scroll, ZR_SETDC, 0, Imagen(Dc->Scroll));
  SendMessage(scroll, ZRSCROLL_SETMAX, 0, 100);
  SendMessage(scroll, ZRSCROLL_SETMIN, 0, 0);
  SendMessage(scroll, ZRSCROLL_SETVALUE, 0, 0);
  SendMessage(scroll, ZRSCROLL_SETSMALLCHANGE, 0, 2);
  return scroll;
}

HWND CrearTexto(HWND padre, POINT pos, const char* texto, int alto = 18) {
  HWND txt = CrearControl(padre, "CZRTXT", pos, false);
  SendMessage(txt, ZRTXT_SETWEIGHTLIGHT, 0, 700);
  SendMessage(txt, ZRTXT_SETFONTSIZE, 0, alto);
  SendMessage(txt, ZRTXT_SETFONT, 0, reinterpret_cast<LPARAM>(FontName));
  SendMessage(txt, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  SendMessage(txt, ZR_SETENABLED, 0, 0);
  SendMessage(txt, ZRTXT_SETDISABLECOLOR, 0, static_cast<LPARAM>(FontColor));
  SendMessage(txt, ZR_SETDC, 0, Imagen(*FondoNewDc));
  return txt;
}

// Right edge of a control in its parent's client coordinates.
int BordeDerecho(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  POINT p{r.right, r.top};
  ScreenToClient(GetParent(control), &p);
  return p.x;
}

void DibujarTitulo(int pestana) {
  Dc->Titulo.LoadResBitmap(bmpNewTitulo + 10 * static_cast<DWORD>(pestana) + static_cast<DWORD>(Idioma));
  const POINT t = Dc->Titulo.tam();
  BitBlt(static_cast<HIMAGE>(*FondoNewDc), POS_TITULO.x, POS_TITULO.y, t.x, t.y, static_cast<HIMAGE>(Dc->Titulo), 0,
         0, SRCCOPY);
}

void ActualizarTextos() {
  const int valores[3] = {NumFilas, NumColumnas, NumFilas * NumColumnas};
  for (int i = 0; i < 3; ++i) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%d", valores[i]);
    SendMessage(HwndValor[i], ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  }
  // The texts are Windows-1252: \xB7 a middle dot, \xD7 the multiplication sign.
  char texto[64];
  const POINT tam = MenuNuevoTamEscalado();
  std::snprintf(texto, sizeof texto, "%d %% \xB7 %ld \xD7 %ld px", MenuNuevoPorcentaje(), static_cast<long>(tam.x),
                static_cast<long>(tam.y));
  SendMessage(HwndLecturaTam, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  std::snprintf(texto, sizeof texto, "%d (%d \xD7 %d)", NumFilas * NumColumnas, NumColumnas, NumFilas);
  SendMessage(HwndLecturaCant, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
}

void ActualizarScrollCantidad() {
  SendMessage(HwndScrollCant, ZRSCROLL_SETMAX, 0, MenuNuevoScrollCantidadGetMax());
  SendMessage(HwndScrollCant, ZRSCROLL_SETVALUE, 0, MenuNuevoScrollCantidadGetValue());
}

// After a scale change from anywhere: both scrolls and the texts follow the engine.
void ActualizarDesdeEscala() {
  SendMessage(HwndScrollTam, ZRSCROLL_SETVALUE, 0, MenuNuevoScrollTamGetValue());
  ActualizarScrollCantidad();
  ActualizarTextos();
}

int NumPaginas() { return std::max(1, (ListaImagenes.GetNumFiles() + NUM_PREVIEW_FS - 1) / NUM_PREVIEW_FS); }

bool HayImagen(int miniatura) { return PrimeraImagen + miniatura < ListaImagenes.GetNumFiles(); }

// A picture of the player's own that may be removed: not the one of the game put aside, which
// could not come back without it.
bool SeleccionPropia() {
  char nombre[MAX_PATH] = {};
  ListaImagenes.GetFileName(PrimeraImagen + ImagenSeleccionada, false, nombre, sizeof nombre);
  if (!EsImagenPropia(nombre)) return false;
  char ruta[MAX_PATH];
  RutaImagen(ImagenSeleccionada, ruta, sizeof ruta);
  const char* aparte = ImagenPartidaAparte();
  return aparte == nullptr || strcasecmp(aparte, ruta) != 0;
}

void LlenarMiniaturas() {
  for (int i = 0; i < NUM_PREVIEW_FS; ++i) {
    char ruta[MAX_PATH];
    RutaImagen(i, ruta, sizeof ruta);
    if (HayImagen(i)) LlenarMiniatura(HwndMiniatura[i], ruta);
    InvalidateRect(HwndMiniatura[i], nullptr, FALSE);
  }
}

// The controls of the picture tab that depend on the list: thumbnails of the page that exist, the
// page scroll when there is more than one page, the remove button for a picture of the player's.
void MostrarControlesImagen(bool mostrar) {
  for (int i = 0; i < NUM_PREVIEW_FS; ++i) ShowWindow(HwndMiniatura[i], mostrar && HayImagen(i) ? SW_SHOWNA : SW_HIDE);
  ShowWindow(HwndPaginas, mostrar && NumPaginas() > 1 ? SW_SHOWNA : SW_HIDE);
  ShowWindow(HwndAgregar, mostrar ? SW_SHOWNA : SW_HIDE);
  ShowWindow(HwndQuitar, mostrar && SeleccionPropia() ? SW_SHOWNA : SW_HIDE);
}

void LeerListaImagenes() { ListaImagenes.AddFiles((AppPath + "Image\\*.bmp").ptr()); }

// The list entry called `nombre`, or -1.
int IndiceImagen(const char* nombre) {
  for (int i = 0; i < ListaImagenes.GetNumFiles(); ++i) {
    char otro[MAX_PATH] = {};
    ListaImagenes.GetFileName(i, false, otro, sizeof otro);
    if (strcasecmp(otro, nombre) == 0) return i;
  }
  return -1;
}

// Shows the page of list entry `indice`, with it selected.
void MostrarImagen(int indice) {
  indice = std::clamp(indice, 0, std::max(0, ListaImagenes.GetNumFiles() - 1));
  PrimeraImagen = indice / NUM_PREVIEW_FS * NUM_PREVIEW_FS;
  ImagenSeleccionada = indice - PrimeraImagen;
  SendMessage(HwndPaginas, ZRSCROLL_SETMAX, 0, NumPaginas() - 1);
  SendMessage(HwndPaginas, ZRSCROLL_SETVALUE, 0, PrimeraImagen / NUM_PREVIEW_FS);
  LlenarMiniaturas();
  if (PestanaActual == 0) MostrarControlesImagen(true);
  AplicarImagenSeleccionada();
}

void Agregar() {
  char nombre[MAX_PATH] = {};
  if (!AgregarImagenPropia(HwndNew, TamMesa, nombre, sizeof nombre)) return;
  LeerListaImagenes();
  MostrarImagen(IndiceImagen(nombre));
}

void ContestarQuitar(bool si) {
  if (!si || HwndNew == nullptr || !SeleccionPropia()) return;
  char nombre[MAX_PATH] = {};
  const int indice = PrimeraImagen + ImagenSeleccionada;
  ListaImagenes.GetFileName(indice, false, nombre, sizeof nombre);
  // The engine keeps its current picture's file open; another picture is made current first.
  ilActual.CloseImageFile();
  QuitarImagenPropia(nombre);
  LeerListaImagenes();
  MostrarImagen(indice - 1);
}

void Quitar() {
  if (SeleccionPropia()) ShowMensaje(TEXTO_QUITAR_IMAGEN, HwndNew, ContestarQuitar, false);
}

void Crear(HWND hwnd) {
  HwndNew = hwnd;
  if (HwndPrevLupa != nullptr) ShowWindow(HwndPrevLupa, SW_HIDE);
  HintAparte = HwndHint == nullptr || SendMessage(HwndHint, ZR_GETENABLED, 0, 0) != 0;
  if (NuevoJuegoGuardaPartida()) ApartarPartida();
  else ResetPuzzle();
  if (HwndHint != nullptr) {
    SendMessage(HwndHint, ZR_SETENABLED, 0, 1);
    SendMessage(HwndHint, ZRANIM_SETTAG, 0, 0);
    SendMessage(HwndHint, ZRANIM_SETCUADRO, 0, 0);
  }

  Dc = std::make_unique<Superficies>();
  Dc->Snapshot.AjustarTam(TAM_SNAPSHOT, false);
  Dc->TituloRespaldo.AjustarTam(TAM_TITULO, false);
  HIMAGE fondo = static_cast<HIMAGE>(*FondoNewDc);
  if (fondo != nullptr) {
    CopyPalette(fondo, static_cast<HIMAGE>(Dc->TituloRespaldo));
    BitBlt(static_cast<HIMAGE>(Dc->TituloRespaldo), 0, 0, TAM_TITULO.x, TAM_TITULO.y, fondo, POS_TITULO.x,
           POS_TITULO.y, SRCCOPY);
  }
  DibujarTitulo(0);

  PestanaActual = 0;
  Arrastre = ArrastreVentana{};
  FormaPieza = 0;

  HwndAceptar = CrearBoton(hwnd, "CZRCOMMAND", POINT{119, 255}, true, Dc->Aceptar, bmpVentanaAceptar);
  HwndCancelar = CrearBoton(hwnd, "CZRCOMMAND", POINT{514, 257}, true, Dc->Cancelar, bmpVentanaCancelar);
  for (int i = 0; i < NUM_PESTANAS; ++i) {
    HwndPestana[i] = CrearBoton(hwnd, "CZRCHECK", POS_PESTANA[i], true, Dc->Pestanas[i],
                                bmpNewPestana + 10 * static_cast<DWORD>(i) + static_cast<DWORD>(Idioma), ID_PESTANA + i);
    SendMessage(HwndPestana[i], ZRCHECK_SETENABLEOPTION, 0, 1);
  }
  SendMessage(HwndPestana[0], ZRCHECK_SETESTADO, 0, 1);
  for (int i = 0; i < NUM_PIEZAS; ++i) {
    HwndFormaBoton[i] = CrearBoton(hwnd, "CZRCHECK", POS_FORMA[i], false, Dc->Formas[i],
                                   bmpNewForma + static_cast<DWORD>(i), ID_FORMA + i);
    SendMessage(HwndFormaBoton[i], ZRCHECK_SETENABLEOPTION, 0, 1);
  }
  SendMessage(HwndFormaBoton[0], ZRCHECK_SETESTADO, 0, 1);
  Dc->Ajustar.LoadResBitmap(bmpNewAjustar);
  HwndAjustar = CrearAnimado(hwnd, POINT{452, 44}, false, Dc->Ajustar);
  Dc->Natural.LoadResBitmap(bmpNewNatural);
  HwndNatural = CrearAnimado(hwnd, POINT{452, 134}, false, Dc->Natural);
  Dc->Muestra.LoadResBitmap(bmpNewMuestra);
  HwndMuestra = CrearControl(hwnd, "CZRANIM", POINT{147, 65}, false);
  SendMessage(HwndMuestra, ZRANIM_SETFILAS, 0, 6);
  SendMessage(HwndMuestra, ZR_SETDC, 0, Imagen(Dc->Muestra));
  SendMessage(HwndMuestra, ZRANIM_SETCUADRO, 0, FormaPieza);
  HwndAyudaNew = CrearAnimado(hwnd, POINT{246, 235}, true, TiraOpciones(AyudaDc));
  Dc->Scroll.LoadResBitmap(bmpNewScroll);
  HwndScrollTam = CrearScroll(hwnd);
  HwndScrollCant = CrearScroll(hwnd);
  SendMessage(HwndScrollCant, ZRSCROLL_SETPIXELSUNIDAD, 0, 15);
  HwndVer = CrearAnimado(hwnd, POINT{395, 235}, true, TiraOpciones(PreviewDc));
  Dc->Agregar.LoadResBitmap(bmpNewAgregar);
  HwndAgregar = CrearAnimado(hwnd, POINT{321, 235}, true, Dc->Agregar);
  Dc->Quitar.LoadResBitmap(bmpBorrar);
  // Inside the frame, clear of the pages' scroll below it.
  HwndQuitar = CrearAnimado(hwnd, POINT{478, 6}, false, Dc->Quitar);
  HwndPaginas = CrearScroll(hwnd, POINT{552, 70});
  SendMessage(HwndPaginas, ZRSCROLL_SETSMALLCHANGE, 0, 1);
  ShowImageTam(hwnd);
  ShowImageCant(hwnd, fondo);

  const UINT textos[3] = {IDS_FILAS, IDS_COLUMNAS, IDS_PIEZAS};
  for (int i = 0; i < 3; ++i) {
    char texto[100] = {};
    LoadString(GetModuleHandle(nullptr), textos[i] + static_cast<UINT>(Idioma), texto, sizeof texto);
    HwndEtiqueta[i] = CrearTexto(hwnd, POINT{410, Y_TEXTO[i]}, texto);
  }
  for (int i = 0; i < 3; ++i) HwndValor[i] = CrearTexto(hwnd, POINT{BordeDerecho(HwndEtiqueta[i]), Y_TEXTO[i]}, "0");
  HwndLecturaTam = CrearTexto(hwnd, POS_LECTURA_TAM, "", ALTO_LECTURA);
  HwndLecturaCant = CrearTexto(hwnd, POS_LECTURA_CANT, "", ALTO_LECTURA);
  for (int i = 0; i < NUM_PREVIEW_FS; ++i) {
    HwndMiniatura[i] = CreateWindowEx(0, "CWNDPREVFS", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 106 + 89 * i, 88,
                                      ANCHO_MINIATURA, ALTO_MINIATURA, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_PESTANA + i)),
                                      GetModuleHandle(nullptr), nullptr);
  }

  LeerListaImagenes();
  MostrarImagen(0);
  DebugStop(ListaImagenes.GetNumFiles() < NUM_PREVIEW_FS,
            "este codigo no soporta menos imagenes que el numero declarado en NUM_PREVIEW_FS");
}

void Destruir() {
  Dc.reset();
  FondoNewDc.reset();
  Arrastre = ArrastreVentana{};
  HwndNew = nullptr;
  // Closed without a new puzzle (Cancel, or a cut that failed): the game put aside comes back.
  if (!PuzzleExiste() && DevolverPartida() && HwndHint != nullptr)
    SendMessage(HwndHint, ZR_SETENABLED, 0, HintAparte ? 1 : 0);
  EnableWindow(HwndPrincipal, TRUE);
}

// The controls each tab shows.
void MostrarPestana(int pestana, bool mostrar) {
  HWND controles[10] = {};
  int n = 0;
  switch (pestana) {
    case 0:
      MostrarControlesImagen(mostrar);
      return;
    case 1:
      controles[n++] = HwndAjustar;
      controles[n++] = HwndNatural;
      controles[n++] = HwndScrollTam;
      controles[n++] = HwndImageTam;
      controles[n++] = HwndLecturaTam;
      break;
    case 2:
      controles[n++] = HwndImageCant;
      controles[n++] = HwndScrollCant;
      for (int i = 0; i < 3; ++i) {
        controles[n++] = HwndEtiqueta[i];
        controles[n++] = HwndValor[i];
      }
      controles[n++] = HwndLecturaCant;
      break;
    default:
      for (HWND h : HwndFormaBoton) controles[n++] = h;
      controles[n++] = HwndMuestra;
      break;
  }
  const UINT flags = (mostrar ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER;
  for (int i = 0; i < n; ++i) SetWindowPos(controles[i], nullptr, 0, 0, 0, 0, flags);
}

void CambiarPestana(HWND hwnd, int nueva) {
  // The thumbnails carry the tab identifiers too; the tab buttons were created first, so the
  // look-up finds them.
  SendMessage(GetDlgItem(hwnd, ID_PESTANA + PestanaActual), ZRCHECK_SETESTADO, 0, 0);
  HIMAGE fondo = static_cast<HIMAGE>(*FondoNewDc);
  BitBlt(fondo, POS_TITULO.x, POS_TITULO.y, TAM_TITULO.x, TAM_TITULO.y, static_cast<HIMAGE>(Dc->TituloRespaldo), 0, 0,
         SRCCOPY);
  DibujarTitulo(nueva);

  HDC dc = GetDC(hwnd);
  ::BitBlt(Dc->Snapshot.hdc(), 0, 0, ANCHO_PANEL, ALTO_PANEL, dc, POS_PANEL.x, POS_PANEL.y, SRCCOPY);
  MostrarPestana(PestanaActual, false);
  // The old panel slides up out of the window and the bare background comes in behind it.
  for (int y = ALTO_PANEL - 2; y >= 0; y -= 4) {
    ::BitBlt(dc, POS_PANEL.x, POS_PANEL.y, ANCHO_PANEL, y, Dc->Snapshot.hdc(), 0, ALTO_PANEL - y, SRCCOPY);
    BitBlt(dc, POS_PANEL.x, y, ANCHO_PANEL, ALTO_PANEL - y, fondo, POS_PANEL.x, 0, SRCCOPY);
  }
  ReleaseDC(hwnd, dc);
  PestanaActual = nueva;
  MostrarPestana(PestanaActual, true);
}

void MarcarForma(int forma) {
  FormaPieza = forma;
  SendMessage(HwndMuestra, ZRANIM_SETCUADRO, 0, FormaPieza);
}

void Notificacion(HWND hwnd, WPARAM codigo, HWND control) {
  const int id = GetDlgCtrlID(control);
  const bool es_forma = id >= ID_FORMA && id < ID_FORMA + NUM_PIEZAS && control == HwndFormaBoton[id - ID_FORMA];
  const bool es_pestana = id >= ID_PESTANA && id < ID_PESTANA + NUM_PESTANAS && control == HwndPestana[id - ID_PESTANA];
  if (es_forma) {
    if (codigo == ZRCHECK_CHANGE && id - ID_FORMA != FormaPieza) {
      SendMessage(HwndFormaBoton[FormaPieza], ZRCHECK_SETESTADO, 0, 0);
      MarcarForma(id - ID_FORMA);
    }
  } else if (es_pestana) {
    if (codigo == ZRCHECK_CHANGE && id - ID_PESTANA != PestanaActual) CambiarPestana(hwnd, id - ID_PESTANA);
  } else if (control == HwndMuestra) {
    if (codigo == ZRANIM_CLICK) {
      SendMessage(HwndFormaBoton[FormaPieza], ZRCHECK_SETESTADO, 0, 0);
      MarcarForma((FormaPieza + 1) % NUM_PIEZAS);
      SendMessage(HwndFormaBoton[FormaPieza], ZRCHECK_SETESTADO, 0, 1);
    }
  } else if (control == HwndScrollTam) {
    if (codigo == ZRSCROLL_CHANGE) {
      MenuNuevoScrollTamSetValue(static_cast<int>(SendMessage(HwndScrollTam, ZRSCROLL_GETVALUE, 0, 0)));
      ActualizarScrollCantidad();
      ActualizarTextos();
    }
  } else if (control == HwndPaginas) {
    if (codigo == ZRSCROLL_CHANGE)
      MostrarImagen(static_cast<int>(SendMessage(HwndPaginas, ZRSCROLL_GETVALUE, 0, 0)) * NUM_PREVIEW_FS);
  } else if (control == HwndScrollCant) {
    if (codigo == ZRSCROLL_CHANGE) {
      MenuNuevoScrollCantidadSetValue(static_cast<int>(SendMessage(HwndScrollCant, ZRSCROLL_GETVALUE, 0, 0)));
      ActualizarTextos();
    }
  } else if (control == HwndImageTam) {
    ActualizarDesdeEscala();
  } else if (control == HwndImageCant) {
    SendMessage(HwndScrollCant, ZRSCROLL_SETVALUE, 0, MenuNuevoScrollCantidadGetValue());
    ActualizarTextos();
  } else if (control == HwndAceptar) {
    if (codigo == ZRCOMMAND_CLICK) {
      if (NuevoPuzzle(2, 2, 5000 + static_cast<DWORD>(FormaPieza))) OlvidarPartidaAparte();
      SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
  } else if (control == HwndCancelar) {
    if (codigo == ZRCOMMAND_CLICK) SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else {
    AnimarBoton(control, codigo);
    if (codigo != ZRANIM_CLICK) return;
    if (control == HwndAyudaNew) {
      RunHelp();
    } else if (control == HwndAgregar) {
      Agregar();
    } else if (control == HwndQuitar) {
      Quitar();
    } else if (control == HwndVer) {
      char ruta[MAX_PATH];
      if (SelectorConImagen() && ilActual.GetImageFileName(ruta, sizeof ruta) > 0) ShowImgPrev(hwnd, ruta);
    } else if (control == HwndAjustar) {
      MenuNuevoStretchSugerido();
      ActualizarDesdeEscala();
    } else if (control == HwndNatural) {
      MenuNuevoTamanoNatural();
      ActualizarDesdeEscala();
    }
  }
}

}  // namespace

void RutaImagen(int indice, char* ruta, int tam) {
  char nombre[MAX_PATH] = {};
  ListaImagenes.GetFileName(PrimeraImagen + indice, false, nombre, sizeof nombre);
  std::snprintf(ruta, static_cast<size_t>(tam), "%sImage\\%s", AppPath.ptr() ? AppPath.ptr() : "", nombre);
}

void AplicarImagenSeleccionada() {
  char ruta[MAX_PATH];
  RutaImagen(ImagenSeleccionada, ruta, sizeof ruta);
  ilActual.OpenImageFile(ruta);
  MenuNuevoActualizarImagen();
  ActualizarDesdeEscala();
  if (PestanaActual == 0) ShowWindow(HwndQuitar, SeleccionPropia() ? SW_SHOWNA : SW_HIDE);
}

LRESULT CALLBACK NewWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (ArrastrarVentana(Arrastre, hwnd, msg, lparam)) return 0;
  HIMAGE fondo = FondoNewDc ? static_cast<HIMAGE>(*FondoNewDc) : nullptr;
  if (ProcVentanaConFondo(hwnd, msg, wparam, fondo, HwndPrincipal)) return 0;
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_KEYDOWN:
      // Insert adds a picture of the player's own, Delete removes the selected one.
      if (PestanaActual == 0 && wparam == VK_INSERT) Agregar();
      else if (PestanaActual == 0 && wparam == VK_DELETE) Quitar();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

bool RegistrarNew(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PrevFsWndProc;
  wc.cbWndExtra = 4 * static_cast<int>(sizeof(LONG_PTR));
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "CWNDPREVFS";
  if (RegisterClass(&wc) == 0) return false;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = NewWndProc;
  wc.cbWndExtra = 0;
  wc.lpszClassName = CLASE_NEW;
  return RegisterClass(&wc) != 0;
}

void ShowNew() {
  QuitarVentanas(nullptr);
  FondoNewDc = std::make_unique<ControlDC>();
  FondoNewDc->LoadResBitmap(bmpVentanaFondo);
  const POINT tam = FondoNewDc->tam();
  RECT r{0, 0, tam.x, tam.y};
  AdjustWindowRect(&r, ESTILO_NEW, FALSE);
  const int ancho = r.right - r.left;
  const int alto = r.bottom - r.top;
  EnableWindow(HwndPrincipal, FALSE);
  CreateWindowEx(0, CLASE_NEW, "", ESTILO_NEW, (ScreenTam.x - ancho) / 2, (ScreenTam.y - alto) / 2, ancho, alto,
                 HwndPrincipal, nullptr, GetModuleHandle(nullptr), nullptr);
}
