#include "puzzle/menu_nuevo.h"

#include <algorithm>

#include "controls/zr_objects.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "util/debug.h"
#include "win32/kernel.h"
#include "win32/user.h"

double EscalaAjuste = 0.0;
double EscalaMinima = 0.0;
double FactorPreview = 0.0;
POINT TamImageTam{0, 0};
ImagenSelector ImagenTam;
ImagenSelector ImagenCant;
POINT OffsetCant{0, 0};
int TamPieza = MINTAMPIEZA;
int MinFilas = 2;
int MinColumnas = 2;
int PasosCantidad = 1;
double PasoFilas = 0.0;
double PasoColumnas = 0.0;
HWND HwndImageTam = nullptr;
HWND HwndImageCant = nullptr;
HIMAGE FondoImageCant = nullptr;

namespace {

constexpr DWORD ESTILO_SELECTOR = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The picture's size, whichever way its rows are stored.
POINT TamImagen() {
  const POINT tam = ilActual.GetSize();
  return POINT{tam.x, tam.y < 0 ? -tam.y : tam.y};
}
double AnchoEscalado() { return TamImagen().x * Escala; }
double AltoEscalado() { return TamImagen().y * Escala; }

void InvalidarSelectores() {
  if (HwndImageTam != nullptr) InvalidateRect(HwndImageTam, nullptr, FALSE);
  if (HwndImageCant != nullptr) InvalidateRect(HwndImageCant, nullptr, FALSE);
}

// The picture resampled to ancho x alto into `imagen` (its header block is the window's); on a
// failed read the selector shows no picture.
void LeerImagenReducida(ImagenSelector& imagen, int ancho, int alto) {
  // Dropped first, so every early return below leaves the selector without pixels and its window
  // draws no picture.
  imagen.Pixeles.reset();
  if (!imagen.Info) return;
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(imagen.Info.get());
  if (!ilActual.FillBitmapInfoStruct(info)) return;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // At least one pixel each way, since a very elongated picture can be truncated to 0. The
  // positive height asks for bottom-up rows.
  h.biWidth = std::max(1, ancho);
  h.biHeight = std::max(1, alto);
  h.biSizeImage = 0;
  const DWORD bytes = GetDibSize(&h);
  if (bytes == 0xFFFFFFFFu) return;
  std::unique_ptr<BYTE[]> pixeles(new (std::nothrow) BYTE[bytes]);
  if (!pixeles || !ilActual.GetDibFromFile(h.biWidth, h.biHeight, pixeles.get())) return;
  imagen.Pixeles = std::move(pixeles);
}

}  // namespace

bool SelectorConImagen() { return TamImagen().x > 0 && TamImagen().y > 0; }

void NotificarSelector(HWND selector) {
  SendMessage(GetParent(selector), WM_ZRMESSAGE, PZ_ACTUALIZE, reinterpret_cast<LPARAM>(selector));
}

void MenuNuevoActualizarImagen() {
  DebugStop(PuzzleExiste(), "no se puede llamar a esta funcion con una imagen picada");
  DebugStop(HwndImageTam == nullptr || HwndImageCant == nullptr, "problemas en la creacion de ImageTam o ImageCant");
  // The rows, columns and scale belong to the game in play: rewriting them would send every later
  // walk of its pieces past the arrays.
  if (PuzzleExiste()) return;
  if (!SelectorConImagen()) {
    InvalidarSelectores();
    return;
  }
  const POINT tam = TamImagen();
  const double ancho = tam.x;
  const double alto = tam.y;
  const double mesa_x = TamMesa.x;
  const double mesa_y = TamMesa.y;
  // The side that fills the table first decides. On a 1000 x 700 table an 800 x 400 picture is
  // limited by its width (500 <= 700), scale 1.25; an 800 x 800 one by its height, scale 0.875.
  EscalaAjuste = mesa_y >= mesa_x * alto / ancho ? mesa_x / ancho : mesa_y / alto;
  // A 4000 x 100 picture on that table gives 1.35 here against a fit of 0.25, so the correction
  // below makes the range 0.25 .. 0.5.
  EscalaMinima = LADO_MINIMO / std::min(ancho, alto);
  // A picture too elongated for the table would leave no scale between the minimum and twice the
  // fit; the range then starts at the fit scale instead.
  if (2.0 * EscalaAjuste <= EscalaMinima) EscalaMinima = EscalaAjuste;
  Escala = EscalaAjuste;
  MenuNuevoRangoCantidad();

  LeerImagenReducida(ImagenTam, static_cast<int>(ancho * FactorPreview), static_cast<int>(alto * FactorPreview));

  // The same choice for the 250 x 160 area: 800 x 400 gives 0.3125, a 250 x 125 picture placed at
  // (0, 17).
  const double factor = alto * CONFIGCANT_TAMX / ancho <= CONFIGCANT_TAMY ? CONFIGCANT_TAMX / ancho : CONFIGCANT_TAMY / alto;
  const int pw = static_cast<int>(ancho * factor);
  const int ph = static_cast<int>(alto * factor);
  LeerImagenReducida(ImagenCant, pw, ph);
  OffsetCant = POINT{(CONFIGCANT_TAMX - pw) / 2, (CONFIGCANT_TAMY - ph) / 2};
}

// Has to follow every change of Escala, as the counts depend on the scaled size. It leaves the
// grid at its finest and so discards a count chosen before.
void MenuNuevoRangoCantidad() {
  InvalidarSelectores();
  const double w = AnchoEscalado();
  const double h = AltoEscalado();
  NumColumnas = std::max(2, static_cast<int>(w / MINTAMPIEZA));
  NumFilas = std::max(2, static_cast<int>(h / MINTAMPIEZA));
  MinColumnas = std::max(2, static_cast<int>(w / MAXTAMPIEZA));
  MinFilas = std::max(2, static_cast<int>(h / MAXTAMPIEZA));
  // One position stands for one row or column, shared between the two in proportion: from 2 x 4 up
  // to 10 x 20 there are 24 steps, each worth 1/3 of a row and 2/3 of a column.
  PasosCantidad = (NumFilas + NumColumnas) - (MinFilas + MinColumnas);
  DebugStop(PasosCantidad <= 0, "el rango de cantidad de piezas no tiene pasos");
  // A picture whose both sides are under 135 table pixels offers only the smallest counts; one
  // step keeps the conversions defined.
  if (PasosCantidad <= 0) PasosCantidad = 1;
  PasoFilas = static_cast<double>(NumFilas - MinFilas) / PasosCantidad;
  PasoColumnas = static_cast<double>(NumColumnas - MinColumnas) / PasosCantidad;
  TamPieza = MINTAMPIEZA;
}

int MenuNuevoScrollTamGetValue() {
  if (!SelectorConImagen()) return 1;
  DebugStop(EscalaAjuste == 0.0, "division por cero (en la proxima linea)");
  // Position 0 is EscalaMinima and 100 is twice the fit. Between 0.3375 and 2.5, scale 1.25 reads
  // as 42 (42.2 truncated), and setting 42 gives about 1.246, so a round trip is not exact.
  const double rango = 2.0 * EscalaAjuste - EscalaMinima;
  if (rango <= 0.0) return 1;
  return static_cast<int>((Escala - EscalaMinima) * 100.0 / rango);
}

void MenuNuevoScrollTamSetValue(int porcentaje) {
  if (!SelectorConImagen()) return;
  DebugStop(porcentaje < 0 || porcentaje > 100, "porcentaje invalido");
  // Out of 0 .. 100 the scale would leave its range (a negative one cuts nothing sensible).
  porcentaje = std::clamp(porcentaje, 0, 100);
  Escala = (2.0 * EscalaAjuste - EscalaMinima) * porcentaje / 100.0 + EscalaMinima;
  MenuNuevoRangoCantidad();
}

void MenuNuevoStretchSugerido() {
  if (!SelectorConImagen()) return;
  Escala = EscalaAjuste;
  MenuNuevoRangoCantidad();
}

void MenuNuevoTamanoNatural() {
  if (!SelectorConImagen()) return;
  // Scale 1 when the range holds it, otherwise the nearer limit: with a fit of 0.4 the result is
  // 0.8.
  Escala = std::min(std::max(1.0, EscalaMinima), 2.0 * EscalaAjuste);
  MenuNuevoRangoCantidad();
}

int MenuNuevoScrollCantidadGetMax() { return SelectorConImagen() ? PasosCantidad : 1; }

int MenuNuevoScrollCantidadGetValue() { return NumFilas + NumColumnas - (MinFilas + MinColumnas); }

void MenuNuevoScrollCantidadSetValue(int posicion) {
  if (!SelectorConImagen()) return;
  DebugStop(posicion > PasosCantidad || posicion < 0,
            "el valor del parametro NewValue no puede ser mayor al valor de la funcion MenuNuevoScrollCantidadGetMax()");
  // Beyond the range the grid would grow past the smallest pieces, without bound.
  posicion = std::clamp(posicion, 0, PasosCantidad);
  NumColumnas = static_cast<int>(posicion * PasoColumnas + MinColumnas);
  NumFilas = static_cast<int>(posicion * PasoFilas + MinFilas);
  // Mean of the real piece width and height once the counts are truncated. The next drag on the
  // count picture starts from this side.
  TamPieza = static_cast<int>((AnchoEscalado() / NumColumnas + AltoEscalado() / NumFilas) / 2.0);
  if (HwndImageCant != nullptr) InvalidateRect(HwndImageCant, nullptr, FALSE);
}

int MenuNuevoPorcentaje() { return SelectorConImagen() ? static_cast<int>(Escala * 100.0) : 0; }

POINT MenuNuevoTamEscalado() {
  if (!SelectorConImagen()) return POINT{0, 0};
  return POINT{static_cast<LONG>(AnchoEscalado()), static_cast<LONG>(AltoEscalado())};
}

HWND ShowImageTam(HWND parent) {
  const double mesa_x = TamMesa.x;
  const double mesa_y = TamMesa.y;
  // A 1000 x 500 table is limited by its width: factor 0.25, a 250 x 125 window 17 pixels below
  // the top of the area.
  FactorPreview = mesa_y * CONFIGTAM_TAMX / mesa_x > CONFIGTAM_TAMY ? CONFIGTAM_TAMY / mesa_y : CONFIGTAM_TAMX / mesa_x;
  TamImageTam = POINT{static_cast<LONG>(mesa_x * FactorPreview), static_cast<LONG>(mesa_y * FactorPreview)};
  return CreateWindowEx(0, "CWNDIMAGETAM", "", ESTILO_SELECTOR, (CONFIGTAM_TAMX - TamImageTam.x) / 2 + CONFIGTAM_POSX,
                        (CONFIGTAM_TAMY - TamImageTam.y) / 2 + CONFIGTAM_POSY, TamImageTam.x, TamImageTam.y, parent,
                        nullptr, GetModuleHandle(nullptr), nullptr);
}

HWND ShowImageCant(HWND parent, HIMAGE fondo) {
  // Set before the window exists, since its painting copies from it. The window forgets it when
  // destroyed, without freeing it.
  FondoImageCant = fondo;
  return CreateWindowEx(0, "CWNDIMAGECANT", "", ESTILO_SELECTOR, CONFIGCANT_POSX, CONFIGCANT_POSY, CONFIGCANT_TAMX,
                        CONFIGCANT_TAMY, parent, nullptr, GetModuleHandle(nullptr), nullptr);
}

bool RegistrarSelectores(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ImageCantWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(instance, MAKEINTRESOURCE(240));
  wc.lpszClassName = "CWNDIMAGECANT";
  if (RegisterClass(&wc) == 0) return false;
  wc.lpfnWndProc = ImageTamWndProc;
  wc.lpszClassName = "CWNDIMAGETAM";
  return RegisterClass(&wc) != 0;
}
