#include "screens/saved/file_window.h"

#include <cstring>
#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/guardar.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"
#include "screens/common/message_window.h"
#include "screens/common/window_drag.h"
#include "screens/newgame/picture_cell.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/tool_bar.h"
#include "util/app_path.h"
#include "util/ayuda.h"
#include "util/control_dc.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndFile = nullptr;
bool ModoCargar = true;
int ArchivoElegido = 0;
FileManager ListaArchivos;
char NombresArchivos[NUM_PREV_FILE][TAM_NOMBRE_FILE + 1] = {};

namespace {

constexpr const char* CLASE_FILE = "CWNDFILE";
constexpr const char* CLASE_CELDA = "CWNDPREVFILE";
constexpr DWORD ESTILO_FILE = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr int DESPLAZAMIENTO_FONDO = 100;  // the window shows its background from this column on
constexpr POINT TAM_CELDA{108, 90};
constexpr int Y_CELDAS = 108;
constexpr int Y_NOMBRES = 193;
constexpr int PASO_CELDAS = 111;
constexpr int LARGO_NOMBRE = 260;
// A label keeps clear of the next one: wider than this, it loses letters behind an ellipsis.
constexpr int ANCHO_ETIQUETA = PASO_CELDAS - 6;
constexpr char PUNTOS_SUSPENSIVOS = '\x85';  // Windows-1252

constexpr DWORD bmpFileTitAbrirEsp = 2040;    // + language
constexpr DWORD bmpFileTitGuardarEsp = 2050;  // + language
constexpr DWORD bmpFileScroll = 221;
constexpr int IDS_BORRAR_ARCHIVO = 40;

constexpr int SLOT_IMAGEN = 0;
constexpr int SLOT_PULSADA = 1;

struct Superficies {
  ControlDC Titulo;
  ControlDC Aceptar;
  ControlDC Cancelar;
  ControlDC Borrar;
  ControlDC Scroll;
};
std::unique_ptr<ControlDC> FondoFileDc;
std::unique_ptr<Superficies> Dc;
HFONT FuenteNombres = nullptr;
HFONT FuenteInput = nullptr;
HWND HwndNombre = nullptr;
HWND HwndAceptar = nullptr;
HWND HwndCancelar = nullptr;
HWND HwndAyuda = nullptr;
HWND HwndBorrar = nullptr;
HWND HwndScroll = nullptr;
HWND HwndCeldas[NUM_PREV_FILE] = {};
ArrastreVentana Arrastre;

// Shared by the four cells: made by the first one created, released by the first one destroyed.
HPEN PlumaCeldas = nullptr;
HDRAWDIB DrawDibCeldas = nullptr;

// --- paths

String CarpetaArchivos() { return AppPath + "folder"; }

String RutaArchivo(const char* nombre) { return AppPath + "folder\\" + nombre; }

bool NombreElegido(char* nombre, int tam) {
  return ListaArchivos.GetNumFiles() > 0 && ListaArchivos.GetFileName(ArchivoElegido, false, nombre, tam) > 0;
}

void LlenarLista() {
  String patron = AppPath + "folder\\*.vpf";
  ListaArchivos.AddFiles(patron.ptr());
}

// --- the cells

LONG_PTR Slot(HWND celda, int slot) { return GetWindowLongPtr(celda, slot * static_cast<int>(sizeof(LONG_PTR))); }
void PonerSlot(HWND celda, int slot, LONG_PTR valor) {
  SetWindowLongPtr(celda, slot * static_cast<int>(sizeof(LONG_PTR)), valor);
}
HIMAGE ImagenCelda(HWND celda) { return reinterpret_cast<HIMAGE>(Slot(celda, SLOT_IMAGEN)); }

void PonerImagen(HWND celda, HIMAGE imagen) {
  if (HIMAGE vieja = ImagenCelda(celda)) GlobalFree(vieja);
  PonerSlot(celda, SLOT_IMAGEN, reinterpret_cast<LONG_PTR>(imagen));
}

void PintarCelda(HWND celda) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(celda, &ps);
  if (HIMAGE imagen = ImagenCelda(celda)) {
    BITMAPINFOHEADER* h = ImageHeader(imagen);
    const int w = h->biWidth;
    const int alto = h->biHeight;
    const int x = (TAM_CELDA.x - w) / 2;
    const int y = (TAM_CELDA.y - alto) / 2;
    DrawDibDraw(DrawDibCeldas, dc, x, y, w, alto, h, ImagePixels(imagen), 0, 0, w, alto, 0);
    const int indice = PrimerArchivoVisible() + GetDlgCtrlID(celda) - ID_PREV_FILE;
    MarcarImagenCelda(dc, x, y, w, alto, PlumaCeldas, Slot(celda, SLOT_PULSADA) != 0 || indice == ArchivoElegido);
  }
  FondoCelda(celda, dc, ps.rcPaint, FondoFileDc ? static_cast<HIMAGE>(*FondoFileDc) : nullptr, DESPLAZAMIENTO_FONDO);
  EndPaint(celda, &ps);
}

void SoltarCelda(HWND celda, POINT p) {
  if (Slot(celda, SLOT_PULSADA) == 0) return;
  ReleaseCapture();
  PonerSlot(celda, SLOT_PULSADA, 0);
  InvalidateRect(celda, nullptr, FALSE);
  if (p.x < 0 || p.x >= TAM_CELDA.x || p.y < 0 || p.y >= TAM_CELDA.y) return;
  const int visible = ArchivoElegido - PrimerArchivoVisible();
  if (visible >= 0 && visible < NUM_PREV_FILE) InvalidateRect(HwndCeldas[visible], nullptr, FALSE);
  ArchivoElegido = PrimerArchivoVisible() + GetDlgCtrlID(celda) - ID_PREV_FILE;
  if (!ModoCargar && HwndNombre != nullptr) {
    char nombre[MAX_PATH] = {};
    ListaArchivos.GetFileName(ArchivoElegido, true, nombre, sizeof nombre);
    SetWindowText(HwndNombre, nombre);
  }
}

LRESULT CALLBACK CeldaWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      PonerSlot(hwnd, SLOT_IMAGEN, 0);
      PonerSlot(hwnd, SLOT_PULSADA, 0);
      if (PlumaCeldas == nullptr) PlumaCeldas = CreatePen(PS_SOLID, 2, FontColor);
      if (DrawDibCeldas == nullptr) DrawDibCeldas = DrawDibOpen();
      return 0;
    case WM_DESTROY:
      PonerImagen(hwnd, nullptr);
      if (PlumaCeldas != nullptr) DeleteObject(PlumaCeldas);
      if (DrawDibCeldas != nullptr) DrawDibClose(DrawDibCeldas);
      PlumaCeldas = nullptr;
      DrawDibCeldas = nullptr;
      return 0;
    case WM_PAINT:
      PintarCelda(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      if (ImagenCelda(hwnd) != nullptr && Slot(hwnd, SLOT_PULSADA) == 0) {
        SetCapture(hwnd);
        PonerSlot(hwnd, SLOT_PULSADA, 1);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      SoltarCelda(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_LBUTTONDBLCLK:
      if (ImagenCelda(hwnd) != nullptr) AceptarArchivo();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// --- the window

HWND CrearHijo(HWND padre, const char* clase, int x, int y, int w, int h, int id = 0) {
  return CreateWindowEx(0, clase, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, w, h, padre,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandle(nullptr), nullptr);
}

HWND CrearBoton(HWND padre, int x, int y, ControlDC& tira, DWORD id) {
  tira.LoadResBitmap(id);
  HWND boton = CrearHijo(padre, "CZRCOMMAND", x, y, 50, 50);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(tira)));
  return boton;
}

HWND CrearAnimado(HWND padre, int x, int y, HIMAGE tira) {
  HWND boton = CrearHijo(padre, "CZRANIM", x, y, 50, 50);
  SendMessage(boton, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(boton, ZRANIM_SETCUADRO, 0, 0);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(tira));
  return boton;
}

HFONT Fuente(int alto) {
  return CreateFont(alto, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
}

void CrearScroll(HWND hwnd) {
  Dc->Scroll.LoadResBitmap(bmpFileScroll);
  HwndScroll = CrearHijo(hwnd, "CZRSROLL", 455, 75, 50, 50);
  SendMessage(HwndScroll, ZRSCROLL_SETUPSIZEY, 0, 40);
  SendMessage(HwndScroll, ZRSCROLL_SETHOTSPOTSIZEY, 0, 79);
  SendMessage(HwndScroll, ZRSCROLL_SETDOWNSIZEY, 0, 41);
  SendMessage(HwndScroll, ZRSCROLL_SETMAX, 0, 0);
  SendMessage(HwndScroll, ZRSCROLL_SETMIN, 0, NUM_PREV_FILE - ListaArchivos.GetNumFiles());
  SendMessage(HwndScroll, ZRSCROLL_SETVALUE, 0, 0);
  SendMessage(HwndScroll, ZRSCROLL_SETSMALLCHANGE, 0, 4);
  SendMessage(HwndScroll, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(Dc->Scroll)));
}

void Crear(HWND hwnd) {
  HwndFile = hwnd;
  Arrastre = ArrastreVentana{};
  PausePuzzleTimer();
  Dc = std::make_unique<Superficies>();
  HwndNombre = nullptr;
  if (!ModoCargar) {
    HwndNombre = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 61, 212, 24, hwnd, nullptr,
                                GetModuleHandle(nullptr), nullptr);
    FuenteInput = Fuente(20);
    SendMessage(HwndNombre, WM_SETFONT, reinterpret_cast<WPARAM>(FuenteInput), 0);
    SetFocus(HwndNombre);
  }
  FuenteNombres = Fuente(24);
  const DWORD titulo = (ModoCargar ? bmpFileTitAbrirEsp : bmpFileTitGuardarEsp) + static_cast<DWORD>(Idioma);
  if (Dc->Titulo.LoadResBitmap(titulo) && FondoFileDc) {
    const POINT t = Dc->Titulo.tam();
    BitBlt(static_cast<HIMAGE>(*FondoFileDc), 125, 1, t.x, t.y, static_cast<HIMAGE>(Dc->Titulo), 0, 0, SRCCOPY);
  }
  HwndAceptar = CrearBoton(hwnd, 19, 255, Dc->Aceptar, bmpVentanaAceptar);
  HwndCancelar = CrearBoton(hwnd, 414, 257, Dc->Cancelar, bmpVentanaCancelar);
  HwndAyuda = CrearAnimado(hwnd, 146, 235, AyudaDc ? static_cast<HIMAGE>(*AyudaDc) : nullptr);
  Dc->Borrar.LoadResBitmap(bmpBorrar);
  HwndBorrar = CrearAnimado(hwnd, 295, 235, static_cast<HIMAGE>(Dc->Borrar));
  for (int i = 0; i < NUM_PREV_FILE; ++i) {
    HwndCeldas[i] = CreateWindowEx(0, CLASE_CELDA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   6 + PASO_CELDAS * i, Y_CELDAS, TAM_CELDA.x, TAM_CELDA.y, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_PREV_FILE + i)),
                                   GetModuleHandle(nullptr), nullptr);
  }
  ArchivoElegido = 0;
  LlenarLista();
  HwndScroll = nullptr;
  if (ListaArchivos.GetNumFiles() > NUM_PREV_FILE) CrearScroll(hwnd);
  RefrescarVistas();
}

void Destruir() {
  Dc.reset();
  FondoFileDc.reset();
  DeleteObject(FuenteNombres);
  if (FuenteInput != nullptr) DeleteObject(FuenteInput);
  FuenteNombres = FuenteInput = nullptr;
  HwndFile = HwndNombre = HwndAceptar = HwndCancelar = HwndAyuda = HwndBorrar = HwndScroll = nullptr;
  for (HWND& c : HwndCeldas) c = nullptr;
  EnableWindow(HwndPrincipal, TRUE);
  ResumePuzzleTimer();
}

int AnchoTexto(HDC hdc, const char* texto, int n) {
  SIZE tam{};
  GetTextExtentPoint32(hdc, texto, n, &tam);
  return tam.cx;
}

void PintarEtiqueta(HDC hdc, int x, const char* etiqueta) {
  char texto[TAM_NOMBRE_FILE + 2];
  int n = static_cast<int>(strnlen(etiqueta, TAM_NOMBRE_FILE));
  std::memcpy(texto, etiqueta, static_cast<std::size_t>(n));
  while (n > 0 && texto[n - 1] == ' ') --n;
  if (AnchoTexto(hdc, texto, n) > ANCHO_ETIQUETA) {
    do texto[--n] = PUNTOS_SUSPENSIVOS;
    while (n > 0 && AnchoTexto(hdc, texto, n + 1) > ANCHO_ETIQUETA);
    ++n;
  }
  TextOut(hdc, x, Y_NOMBRES, texto, n);
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const RECT& r = ps.rcPaint;
  if (FondoFileDc)
    BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, static_cast<HIMAGE>(*FondoFileDc),
           r.left + DESPLAZAMIENTO_FONDO, r.top, SRCCOPY);
  HGDIOBJ anterior = SelectObject(hdc, FuenteNombres);
  SetTextColor(hdc, FontColor);
  SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < NUM_PREV_FILE; ++i) PintarEtiqueta(hdc, 6 + PASO_CELDAS * i, NombresArchivos[i]);
  SelectObject(hdc, anterior);
  EndPaint(hwnd, &ps);
}

// Characters a file name cannot hold; Enter confirms.
LRESULT Tecla(WPARAM caracter) {
  if (caracter == 13) {
    AceptarArchivo();
    return 1;
  }
  return caracter != 0 && caracter < 256 && std::strchr("\"*./:<>?\\|", static_cast<int>(caracter)) != nullptr;
}

void Notificacion(HWND hwnd, WPARAM codigo, HWND control) {
  if (control == HwndCancelar) {
    if (codigo == ZRCOMMAND_CLICK) SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else if (control == HwndAceptar) {
    if (codigo == ZRCOMMAND_CLICK) AceptarArchivo();
  } else if (control == HwndScroll) {
    if (codigo == ZRSCROLL_CHANGE) RefrescarVistas();
  } else if (control == HwndAyuda || control == HwndBorrar) {
    AnimarBoton(control, codigo);
    if (codigo != ZRANIM_CLICK) return;
    if (control == HwndAyuda) RunHelp();
    else if (ListaArchivos.GetNumFiles() > 0) ShowMensaje(IDS_BORRAR_ARCHIVO, hwnd, BorrarArchivoElegido, false);
  } else {
    DebugStop(true, "se ha llegado aqui con un boton no animation");
  }
}

LRESULT CALLBACK FileWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (ArrastrarVentana(Arrastre, hwnd, msg, lparam)) return 0;
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_ZRKEYPREVIEW:
      return Tecla(wparam);
    case WM_ZRMESSAGE:
      Notificacion(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wparam) == hwnd) return 0;
      [[fallthrough]];
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_CLOSE:
      SetForegroundWindow(HwndPrincipal);
      DestroyWindow(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void Avisar(int texto) { ShowMensaje(texto, HwndPrincipal, nullptr, false); }

void CerrarVentana() {
  if (HwndFile != nullptr) SendMessage(HwndFile, WM_CLOSE, 0, 0);
}

}  // namespace

HWND HwndNombreArchivo() { return HwndNombre; }

int PrimerArchivoVisible() {
  return HwndScroll != nullptr ? -static_cast<int>(SendMessage(HwndScroll, ZRSCROLL_GETVALUE, 0, 0)) : 0;
}

void EtiquetaArchivo(const char* nombre, char* etiqueta) {
  int n = 0;
  if (nombre[0] != '\0') etiqueta[n++] = nombre[0];
  for (; n < MAX_NOMBRE_FILE && nombre[n] != '\0' && nombre[n] != '.'; ++n) etiqueta[n] = nombre[n];
}

void RefrescarVistas() {
  for (auto& slot : NombresArchivos) {
    std::memset(slot, ' ', TAM_NOMBRE_FILE);
    slot[TAM_NOMBRE_FILE] = '\0';
  }
  const int primero = PrimerArchivoVisible();
  for (int i = 0; i < NUM_PREV_FILE; ++i) {
    HIMAGE imagen = nullptr;
    char nombre[MAX_PATH] = {};
    if (ListaArchivos.GetNumFiles() > primero + i && ListaArchivos.GetFileName(primero + i, false, nombre, sizeof nombre) > 0) {
      EtiquetaArchivo(nombre, NombresArchivos[i]);
      imagen = GetThumbnailImage(RutaArchivo(nombre));
    }
    if (HwndCeldas[i] != nullptr) {
      PonerImagen(HwndCeldas[i], imagen);
      InvalidateRect(HwndCeldas[i], nullptr, FALSE);
    } else if (imagen != nullptr) {
      GlobalFree(imagen);
    }
  }
  if (HwndFile != nullptr) InvalidateRect(HwndFile, nullptr, FALSE);
}

void AceptarArchivo() {
  if (!ModoCargar) {
    char nombre[LARGO_NOMBRE + 1] = {};
    if (HwndNombre != nullptr) GetWindowText(HwndNombre, nombre, sizeof nombre);
    // Blanks around a name are no part of it (the system drops trailing ones from file names): a
    // name of blanks only is no name.
    const char* inicio = nombre;
    while (*inicio == ' ') ++inicio;
    std::size_t largo = std::strlen(inicio);
    while (largo > 0 && inicio[largo - 1] == ' ') --largo;
    std::memmove(nombre, inicio, largo);
    nombre[largo] = '\0';
    if (nombre[0] == '\0') return;
    CreateDirectory(CarpetaArchivos(), nullptr);
    const bool guardado = GuardarPuzzle(RutaArchivo(nombre) + ".vpf", true);
    CerrarVentana();
    if (!guardado) Avisar(IDS_NO_GUARDADO);
    return;
  }
  char nombre[MAX_PATH] = {};
  if (!NombreElegido(nombre, sizeof nombre)) return;
  bool mas_hints = true;
  MotivoRechazo motivo = MotivoRechazo::Ninguno;
  const bool abierto = AbrirPuzzle(RutaArchivo(nombre), &mas_hints, &motivo);
  CerrarVentana();
  if (abierto) {
    if (HwndHint != nullptr) SendMessage(HwndHint, ZR_SETENABLED, 0, mas_hints ? 1 : 0);
    return;
  }
  Avisar(TextoRechazo(motivo));
}

void BorrarArchivoElegido(bool si) {
  if (!si) return;
  char nombre[MAX_PATH] = {};
  if (NombreElegido(nombre, sizeof nombre)) DeleteFile(RutaArchivo(nombre));
  LlenarLista();
  const int cuantos = ListaArchivos.GetNumFiles();
  // The spin follows the shorter list, so no file drops out of reach; without more than four files
  // there is nothing to spin.
  if (HwndScroll != nullptr) {
    SendMessage(HwndScroll, ZRSCROLL_SETMIN, 0, cuantos > NUM_PREV_FILE ? NUM_PREV_FILE - cuantos : 0);
    const LRESULT valor = SendMessage(HwndScroll, ZRSCROLL_GETVALUE, 0, 0);
    if (cuantos <= NUM_PREV_FILE || valor < NUM_PREV_FILE - cuantos)
      SendMessage(HwndScroll, ZRSCROLL_SETVALUE, 0, cuantos > NUM_PREV_FILE ? NUM_PREV_FILE - cuantos : 0);
    if (cuantos <= NUM_PREV_FILE) ShowWindow(HwndScroll, SW_HIDE);
  }
  // The chosen index stays, unless it now lies past the end of the list.
  if (ArchivoElegido >= cuantos) ArchivoElegido = cuantos > 0 ? cuantos - 1 : 0;
  RefrescarVistas();
}

int TextoRechazo(MotivoRechazo motivo) {
  return motivo == MotivoRechazo::SinImagen ? IDS_ARCHIVO_SIN_IMAGEN : IDS_ARCHIVO_DANADO;
}

void AbrirPuzzleGuardado(bool si) {
  if (si) ShowFile(true);
}

void OfrecerAbrir() {
  if (PuzzleExiste() && !Terminado) ShowMensaje(IDS_ABRIR_EN_PARTIDA, HwndPrincipal, AbrirPuzzleGuardado, false);
  else ShowFile(true);
}

void OfrecerGuardar() {
  if (PuzzleExiste()) ShowFile(false);
  else Avisar(IDS_NADA_QUE_GUARDAR);
}

void ShowFile(bool cargar) {
  QuitarVentanas(nullptr);
  FondoFileDc = std::make_unique<ControlDC>();
  FondoFileDc->LoadResBitmap(bmpVentanaFondo);
  const POINT tam = FondoFileDc->tam();
  RECT r{0, 0, tam.x - DESPLAZAMIENTO_FONDO, tam.y};
  AdjustWindowRect(&r, ESTILO_FILE, FALSE);
  const int ancho = r.right - r.left;
  const int alto = r.bottom - r.top;
  ModoCargar = cargar;
  EnableWindow(HwndPrincipal, FALSE);
  CreateWindowEx(0, CLASE_FILE, "", ESTILO_FILE, (ScreenTam.x - ancho) / 2, (ScreenTam.y - alto) / 2, ancho, alto,
                 HwndPrincipal, nullptr, GetModuleHandle(nullptr), nullptr);
}

bool RegistrarFile(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = CeldaWndProc;
  wc.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = CLASE_CELDA;
  if (RegisterClass(&wc) == 0) return false;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = FileWndProc;
  wc.cbWndExtra = 0;
  wc.lpszClassName = CLASE_FILE;
  return RegisterClass(&wc) != 0;
}
