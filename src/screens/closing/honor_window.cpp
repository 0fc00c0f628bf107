#include "screens/closing/honor_window.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"
#include "screens/closing/records.h"
#include "screens/common/message_window.h"
#include "screens/common/picture_window_proc.h"
#include "screens/table/options_bar.h"
#include "util/control_dc.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

const char* const CLASE_HONOR = "CWNDHONOR";
constexpr DWORD ESTILO_HONOR = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE;
constexpr DWORD ESTILO_CONTROL = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

constexpr DWORD bmpHonorTitulo = 2090;  // + language
constexpr int TEXTO_NOMBRE_HONOR = 130;  // + language
constexpr int LADO_MOSAICO = 80;

// The table of 640 x 480 centred on the screen; the rows 30 apart from 63 below its top.
constexpr int TABLA_ANCHO = 640;
constexpr int TABLA_ALTO = 480;
constexpr int PRIMERA_FILA = 63;
constexpr int ALTO_FILA = 30;
constexpr int X_PUESTO = 30;
constexpr int X_NOMBRE = 60;
constexpr int X_PUNTOS = 420;
// Each text keeps to its column: the ranks end this far left of the names, a name this far left of
// the scores.
constexpr int SEPARACION = 8;
constexpr int ANCHO_NOMBRE = X_PUNTOS - X_NOMBRE - SEPARACION;
constexpr char PUNTOS_SUSPENSIVOS = '\x85';  // Windows-1252

enum Columna { PUESTO, NOMBRE, PUNTOS, NUM_COLUMNAS };

struct Superficies {
  ControlDC Fondo;
  ControlDC Borrar;
};
std::unique_ptr<Superficies> Dc;

HWND HwndHonor = nullptr;
HWND Textos[NUM_RECORDS][NUM_COLUMNAS] = {};
HWND HwndBorrar = nullptr;
HWND HwndCerrar = nullptr;
// The place the finished puzzle's score takes, NUM_RECORDS for none, and the score.
int PosicionNueva = NUM_RECORDS;
LONG PuntuacionNueva = 0;

LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }

HWND CrearHijo(HWND padre, const char* clase, int x, int y) {
  return CreateWindowEx(0, clase, "", ESTILO_CONTROL, x, y, 50, 50, padre, nullptr, GetModuleHandle(nullptr), nullptr);
}

int Ancho(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return r.right - r.left;
}

// The text control sizes itself to its text: a name wider than its column loses letters from its
// end, behind an ellipsis, until it fits.
void PonerNombre(HWND control, const char* nombre) {
  char texto[MAX_NOMBRE_RECORD + 2] = {};
  std::strncpy(texto, nombre, MAX_NOMBRE_RECORD);
  SendMessage(control, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  for (std::size_t n = std::strlen(texto); n > 0 && Ancho(control) > ANCHO_NOMBRE;) {
    texto[--n] = PUNTOS_SUSPENSIVOS;
    texto[n + 1] = '\0';
    SendMessage(control, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  }
}

void MostrarFila(int i, const Record& record) {
  PonerNombre(Textos[i][NOMBRE], record.Nombre);
  const std::string puntos = std::to_string(record.Puntos);
  SendMessage(Textos[i][PUNTOS], ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(puntos.c_str()));
}

HWND CrearTexto(HWND padre, int x, int y, const char* texto) {
  HWND control = CrearHijo(padre, "CZRTXT", x, y);
  SendMessage(control, ZR_SETENABLED, 0, 0);
  SendMessage(control, ZRTXT_SETLETRASOMB, 0, 1);
  SendMessage(control, ZRTXT_SETDELAYSOMBRA, 0, 1);
  SendMessage(control, ZRTXT_SETBACKCOLOR, 0, RGB(0, 0, 0));
  SendMessage(control, ZRTXT_SETDISABLECOLOR, 0, FontColor);
  SendMessage(control, ZRTXT_SETWEIGHTBOLD, 0, 400);
  SendMessage(control, ZRTXT_SETFONTSIZE, 0, 30);
  SendMessage(control, ZRTXT_SETFONT, 0, reinterpret_cast<LPARAM>(FontName));
  SendMessage(control, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  SendMessage(control, ZR_SETDC, 0, Imagen(Dc->Fondo));
  return control;
}

void HacerFondo() {
  Dc->Fondo.AjustarTam(ScreenTam, true);
  ControlDC temporal;
  temporal.LoadResBitmap(bmpMosaicoPantalla);
  CopyPalette(static_cast<HIMAGE>(temporal), static_cast<HIMAGE>(Dc->Fondo));
  for (int x = 0; x < ScreenTam.x; x += LADO_MOSAICO) {
    for (int y = 0; y < ScreenTam.y; y += LADO_MOSAICO) {
      BitBlt(static_cast<HIMAGE>(Dc->Fondo), x, y, LADO_MOSAICO, LADO_MOSAICO, static_cast<HIMAGE>(temporal), 0, 0,
             SRCCOPY);
    }
  }
  temporal.LoadResBitmap(bmpHonorTitulo + static_cast<DWORD>(Idioma));
  const POINT titulo = temporal.tam();
  BitBlt(static_cast<HIMAGE>(Dc->Fondo), (ScreenTam.x - titulo.x) / 2, 0, titulo.x, titulo.y,
         static_cast<HIMAGE>(temporal), 0, 0, SRCCOPY);
}

HWND CrearBoton(HWND padre, int x, int y, LPARAM imagen) {
  HWND boton = CrearHijo(padre, "CZRANIM", x, y);
  SendMessage(boton, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(boton, ZR_SETDC, 0, imagen);
  return boton;
}

void Crear(HWND hwnd) {
  HwndHonor = hwnd;
  Dc = std::make_unique<Superficies>();
  CabeceraRecords cabecera;
  Record records[NUM_RECORDS];
  CargarRecords(&cabecera, records);
  HacerFondo();

  const int ox = (ScreenTam.x - TABLA_ANCHO) / 2;
  const int oy = (ScreenTam.y - TABLA_ALTO) / 2;
  for (int i = 0; i < NUM_RECORDS; ++i) {
    const int y = oy + PRIMERA_FILA + ALTO_FILA * i;
    const std::string puesto = std::to_string(i + 1);
    const std::string puntos = std::to_string(records[i].Puntos);
    // Ranks end at the same place, so that "10" keeps clear of its name as "1" does.
    HWND puestoTexto = CrearTexto(hwnd, ox + X_PUESTO, y, puesto.c_str());
    SetWindowPos(puestoTexto, nullptr, ox + X_NOMBRE - SEPARACION - Ancho(puestoTexto), y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Textos[i][PUESTO] = puestoTexto;
    Textos[i][NOMBRE] = CrearTexto(hwnd, ox + X_NOMBRE, y, records[i].Nombre);
    PonerNombre(Textos[i][NOMBRE], records[i].Nombre);
    Textos[i][PUNTOS] = CrearTexto(hwnd, ox + X_PUNTOS, y, puntos.c_str());
  }

  Dc->Borrar.LoadResBitmap(bmpBorrar);
  const int y_botones = static_cast<int>(ScreenTam.y / 1.197);
  HwndBorrar = CrearBoton(hwnd, static_cast<int>(ScreenTam.x / 1.34737), y_botones, Imagen(Dc->Borrar));
  HwndCerrar = CrearBoton(hwnd, static_cast<int>(ScreenTam.x / 1.15732), y_botones,
                          SalirDc ? Imagen(*SalirDc) : 0);
}

void Limpiar() {
  CabeceraRecords cabecera;
  Record records[NUM_RECORDS];
  BorrarRecords();
  CargarRecords(&cabecera, records);
  for (int i = 0; i < NUM_RECORDS; ++i) MostrarFila(i, records[i]);
}

void Notificacion(HWND hwnd, HWND control, WPARAM codigo) {
  if (control != HwndBorrar && control != HwndCerrar) return;
  AnimarBoton(control, codigo);
  if (codigo != ZRANIM_CLICK) return;
  if (control == HwndCerrar) SendMessage(hwnd, WM_CLOSE, 0, 0);
  else Limpiar();
}

void Destruir() {
  Dc.reset();
  HwndHonor = HwndBorrar = HwndCerrar = nullptr;
  for (auto& fila : Textos)
    for (HWND& texto : fila) texto = nullptr;
  EnableWindow(HwndPrincipal, TRUE);
}

LRESULT CALLBACK HonorWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (ProcVentanaConFondo(hwnd, msg, wparam, Dc ? static_cast<HIMAGE>(Dc->Fondo) : nullptr, HwndPrincipal)) return 0;
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(hwnd, reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

HWND ShowHonor() {
  if (HwndHonor != nullptr) return HwndHonor;
  EnableWindow(HwndPrincipal, FALSE);
  return CreateWindowEx(0, CLASE_HONOR, "", ESTILO_HONOR, 0, 0, ScreenTam.x, ScreenTam.y, HwndPrincipal, nullptr,
                        GetModuleHandle(nullptr), nullptr);
}

void VerificarNuevaPuntuacion() {
  if (!ResueltoJugando) return;
  CabeceraRecords cabecera;
  Record records[NUM_RECORDS];
  CargarRecords(&cabecera, records);
  int piezas = 0, porcentaje = 0, puntuacion = 0;
  InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
  const int posicion = PosicionRecord(records, puntuacion);
  if (posicion >= NUM_RECORDS) return;
  PosicionNueva = posicion;
  PuntuacionNueva = puntuacion;
  ShowMensaje(TEXTO_NOMBRE_HONOR, ShowHonor(), RegistrarNombre, true);
}

void RegistrarNombre(bool aceptado) {
  const int posicion = PosicionNueva;
  PosicionNueva = NUM_RECORDS;  // a score enters once
  const char* nombre = MsgInput.ptr() ? MsgInput.ptr() : "";
  DebugStop(std::strlen(nombre) > MAX_NOMBRE_RECORD, "esta entrada del inputbox es mas grande de lo esperado");
  DebugStop(posicion > NUM_RECORDS - 1, "esta posicion en este caso es invalida");
  if (!aceptado || nombre[0] == '\0' || posicion > NUM_RECORDS - 1) return;

  // The list as it stands now, which another copy of the game may have changed since the question.
  Record records[NUM_RECORDS];
  DebugStop(!InsertarRecord(nombre, PuntuacionNueva, records), "no se pudo guardar el cuadro de honor");
  for (int i = 0; i < NUM_RECORDS; ++i) MostrarFila(i, records[i]);
}

bool RegistrarHonor(HINSTANCE instance) {
  return RegistrarVentana(instance, CLASE_HONOR, HonorWndProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}
