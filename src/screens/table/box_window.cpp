#include "screens/table/box_window.h"

#include <algorithm>
#include <cstring>

#include "base/globals.h"
#include "base/idioma.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "screens/common/message_window.h"
#include "util/control_dc.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndBox[NUM_BOXS] = {};
HWND HwndBotonBox[NUM_BOTONES_BOX] = {};
ControlDC* BotonBoxDc = nullptr;

namespace {

constexpr const char* CLASE_BOX = "CWNDBOX";
constexpr int ID_CERRAR = 10;
constexpr int ID_NOMBRE = 11;
constexpr int TAM_INICIAL = 300;
constexpr int ESQUINA = 20;
// Window data: the owned name buffer and its length in bytes with the terminator.
constexpr int SLOT_NOMBRE = 0;
constexpr int SLOT_LARGO = static_cast<int>(sizeof(LONG_PTR));

// Shared by the six boxes; the surfaces live for the whole run.
ControlDC CerrarDc;
ControlDC MosaicoBarraDc;
ControlDC CambiarNombreDc;
HPEN PenLight = nullptr;
HPEN PenDark = nullptr;
HPEN PenNegro = nullptr;
HFONT Fuente = nullptr;
HDRAWDIB DrawDib = nullptr;

ModoArrastreBox Modo = BOX_NADA;
POINT Ancla{};
int W0 = 0;
int H0 = 0;
HWND BoxCambiandoNombre = nullptr;

int AltoTitulo() { return MosaicoBarraDc.tam().y; }
HWND Boton(HWND box, int id) { return GetDlgItem(box, id); }
HWND VentanaPiezas(HWND box) { return reinterpret_cast<HWND>(GetWindowLongPtr(box, GWLP_USERDATA)); }

char* Nombre(HWND box) { return reinterpret_cast<char*>(GetWindowLongPtr(box, SLOT_NOMBRE)); }
int LargoNombre(HWND box) { return static_cast<int>(GetWindowLongPtr(box, SLOT_LARGO)); }

void LiberarNombre(HWND box) {
  delete[] Nombre(box);
  SetWindowLongPtr(box, SLOT_NOMBRE, 0);
  SetWindowLongPtr(box, SLOT_LARGO, 0);
}

LRESULT FijarNombre(HWND box, const char* texto) {
  LiberarNombre(box);
  const int n = texto ? std::min(static_cast<int>(strnlen(texto, MAX_BOXNAME_LENGTH)), MAX_BOXNAME_LENGTH - 1) : 0;
  char* nombre = new char[static_cast<size_t>(n) + 1];
  if (n > 0) std::memcpy(nombre, texto, static_cast<size_t>(n));
  nombre[n] = '\0';
  SetWindowLongPtr(box, SLOT_NOMBRE, reinterpret_cast<LONG_PTR>(nombre));
  SetWindowLongPtr(box, SLOT_LARGO, n + 1);
  InvalidateRect(box, nullptr, FALSE);
  return TRUE;
}

LRESULT LeerNombre(HWND box, WPARAM tam, char* buffer) {
  if (buffer == nullptr || tam == 0) return 0;
  const char* nombre = Nombre(box);
  int n = nombre ? LargoNombre(box) - 1 : 0;
  if (static_cast<WPARAM>(n) > tam - 1) n = static_cast<int>(tam - 1);
  if (n > 0) std::memcpy(buffer, nombre, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

HWND CrearBoton(HWND box, int x, int id, ControlDC& tira) {
  return CrearControl(box, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, x, 0, id, static_cast<HIMAGE>(tira));
}

// The close button flush with the right edge, the rename button just left of it.
void ColocarBotones(HWND box, int ancho) {
  const int cerrar = CerrarDc.tam().x;
  const int nombre = CambiarNombreDc.tam().x;
  SetWindowPos(Boton(box, ID_CERRAR), nullptr, ancho - cerrar, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(Boton(box, ID_NOMBRE), nullptr, ancho - cerrar - nombre, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InvalidarBotones(HWND box) {
  InvalidateRect(Boton(box, ID_CERRAR), nullptr, FALSE);
  InvalidateRect(Boton(box, ID_NOMBRE), nullptr, FALSE);
}

void TamPiezas(HWND box, int ancho, int alto) {
  SetWindowPos(VentanaPiezas(box), nullptr, 0, 0, ancho - 2 * BORDE_BOX, alto - 2 * BORDE_BOX - AltoTitulo(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Ocultar(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

// --- press, drag, release

HCURSOR CursorDeModo(ModoArrastreBox modo) {
  switch (modo) {
    case BOX_MOVER: return LoadCursor(nullptr, IDC_SIZEALL);
    case BOX_IZQUIERDA:
    case BOX_DERECHA: return LoadCursor(nullptr, IDC_SIZEWE);
    case BOX_ABAJO: return LoadCursor(nullptr, IDC_SIZENS);
    case BOX_ABAJO_IZQUIERDA: return LoadCursor(nullptr, IDC_SIZENESW);
    case BOX_ABAJO_DERECHA: return LoadCursor(nullptr, IDC_SIZENWSE);
    default: return LoadCursor(nullptr, IDC_ARROW);
  }
}

void Pulsar(HWND box, LPARAM lparam) {
  if (Modo != BOX_NADA) return;
  RECT c;
  GetClientRect(box, &c);
  W0 = c.right;
  H0 = c.bottom;
  const ModoArrastreBox modo = ModoPulsacionBox(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), W0, H0, AltoTitulo());
  if (modo == BOX_NADA) return;
  Modo = modo;
  SetCursor(CursorDeModo(modo));
  GetCursorPos(&Ancla);
  SetCapture(box);
}

void Arrastrar(HWND box, LPARAM lparam) {
  if (Modo == BOX_NADA) return;
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ClientToScreen(box, &p);
  if (p.x == Ancla.x && p.y == Ancla.y) return;
  RECT r;
  GetWindowRect(box, &r);
  const int ancho = r.right - r.left;
  const int alto = r.bottom - r.top;
  const bool izquierda = Modo == BOX_IZQUIERDA || Modo == BOX_ABAJO_IZQUIERDA;
  const int nw = LimitarTamBox(izquierda ? W0 + (Ancla.x - p.x) : W0 + (p.x - Ancla.x), ScreenTam.x);
  const int nh = LimitarTamBox(H0 + (p.y - Ancla.y), ScreenTam.y);
  const UINT fijo = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (Modo) {
    case BOX_MOVER:
      SetWindowPos(box, nullptr, r.left + p.x - Ancla.x, r.top + p.y - Ancla.y, 0, 0, fijo | SWP_NOSIZE);
      Ancla = p;
      break;
    case BOX_IZQUIERDA:
      if (nw == ancho) break;
      SetWindowPos(VentanaPiezas(box), nullptr, 0, 0, nw - 2 * BORDE_BOX, H0 - 2 * BORDE_BOX - AltoTitulo(),
                   fijo | SWP_NOMOVE);
      ColocarBotones(box, nw);
      SetWindowPos(box, nullptr, r.right - nw, r.top, nw, H0, fijo);
      InvalidarBotones(box);
      InvalidateRect(box, nullptr, FALSE);
      break;
    case BOX_ABAJO: {
      if (nh == alto) break;
      SetWindowPos(VentanaPiezas(box), nullptr, 0, 0, W0 - 2 * BORDE_BOX, nh - 2 * BORDE_BOX - AltoTitulo(),
                   fijo | SWP_NOMOVE);
      SetWindowPos(box, nullptr, 0, 0, W0, nh, fijo | SWP_NOMOVE);
      const RECT banda{0, std::min(alto, nh) - BORDE_BOX, W0, nh};
      InvalidateRect(box, &banda, FALSE);
      break;
    }
    case BOX_DERECHA: {
      if (nw == ancho) break;
      SetWindowPos(VentanaPiezas(box), nullptr, 0, 0, nw - 2 * BORDE_BOX, H0 - 2 * BORDE_BOX - AltoTitulo(),
                   fijo | SWP_NOMOVE);
      ColocarBotones(box, nw);
      SetWindowPos(box, nullptr, 0, 0, nw, H0, fijo | SWP_NOMOVE);
      const RECT banda{std::min(ancho, nw) - BORDE_BOX, 0, nw, H0};
      InvalidateRect(box, &banda, FALSE);
      break;
    }
    case BOX_ABAJO_IZQUIERDA:
      if (nw == ancho && nh == alto) break;
      ColocarBotones(box, nw);
      // The box is repainted with its buttons in their new places before it moves.
      InvalidateRect(box, nullptr, FALSE);
      UpdateWindow(box);
      SetWindowPos(box, nullptr, r.right - nw, r.top, nw, nh, fijo);
      InvalidarBotones(box);
      InvalidateRect(box, nullptr, FALSE);
      TamPiezas(box, nw, nh);
      break;
    case BOX_ABAJO_DERECHA:
      if (nw == ancho && nh == alto) break;
      TamPiezas(box, nw, nh);
      SetWindowPos(box, nullptr, 0, 0, nw, nh, fijo | SWP_NOMOVE);
      ColocarBotones(box, nw);
      InvalidateRect(box, nullptr, FALSE);
      break;
    case BOX_NADA:
      break;
  }
}

void Soltar() {
  if (Modo == BOX_NADA) return;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  Modo = BOX_NADA;
  ReleaseCapture();
}

// --- painting

void Pintar(HWND box) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(box, &ps);
  const RECT& r = ps.rcPaint;
  RECT c;
  GetClientRect(box, &c);
  const int w = c.right;
  const int h = c.bottom;
  const int titulo = AltoTitulo();
  if (r.top < titulo) {
    HIMAGE mosaico = static_cast<HIMAGE>(MosaicoBarraDc);
    const int ancho = MosaicoBarraDc.tam().x;
    for (int x = r.left; mosaico && x < r.right; x += ancho) {
      DrawDibDraw(DrawDib, hdc, x, 0, ancho, titulo, ImageHeader(mosaico), ImagePixels(mosaico), 0, 0, ancho, titulo, 0);
    }
    if (const char* nombre = Nombre(box); nombre && LargoNombre(box) > 1) {
      SetTextColor(hdc, FontColor);
      SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ anterior = SelectObject(hdc, Fuente);
      TextOut(hdc, 10, 5, nombre, LargoNombre(box) - 1);
      SelectObject(hdc, anterior);
    }
  }
  if (r.bottom > titulo) {
    HGDIOBJ anterior = SelectObject(hdc, PenNegro);
    for (int k = 0; k < BORDE_BOX; ++k) {
      SelectObject(hdc, k == 0 ? PenNegro : PenLight);
      MoveToEx(hdc, 1 + k, titulo + k, nullptr);
      LineTo(hdc, w - k, titulo + k);
      if (r.left < BORDE_BOX) {
        MoveToEx(hdc, k, titulo + k, nullptr);
        LineTo(hdc, k, h - k);
      }
      SelectObject(hdc, k == 0 ? PenNegro : PenDark);
      if (r.right >= w - BORDE_BOX) {
        MoveToEx(hdc, w - BORDE_BOX + k, titulo + BORDE_BOX - k, nullptr);
        LineTo(hdc, w - BORDE_BOX + k, h - BORDE_BOX + k);
      }
      if (r.bottom >= h - BORDE_BOX) {
        MoveToEx(hdc, BORDE_BOX - k, h - BORDE_BOX + k, nullptr);
        LineTo(hdc, w - 5 + k, h - BORDE_BOX + k);
      }
    }
    SelectObject(hdc, anterior);
  }
  EndPaint(box, &ps);
}

// --- notices

void FinCambioNombre(bool aceptado) {
  if (aceptado) SetWindowText(BoxCambiandoNombre, MsgInput);
  EnableWindow(BoxCambiandoNombre, TRUE);
}

void CambiarNombre(HWND box) {
  BoxCambiandoNombre = box;
  EnableWindow(box, FALSE);
  QuitarVentanas(box);
  ShowMensaje(IDS_NOMBRE_BOX, HwndPrincipal, FinCambioNombre, true);
}

// The box's view became occupied or empty: its button shows the full or the empty picture.
void CambiarBoton(int i, DWORD imagen) {
  if (i < 0 || i >= NUM_BOTONES_BOX || BotonBoxDc == nullptr) return;
  BotonBoxDc[i].LoadResBitmap(imagen + static_cast<DWORD>(i));
  SendMessage(HwndBotonBox[i], ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(BotonBoxDc[i])));
  InvalidateRect(HwndBotonBox[i], nullptr, FALSE);
}

void Notificacion(HWND box, HWND control, WPARAM codigo) {
  const int id = GetDlgCtrlID(control);
  if (control == VentanaPiezas(box)) {
    if (codigo == PZ_OCUPADO) CambiarBoton(id - ID_VISTA, bmpBoxUnoLleno);
    else if (codigo == PZ_VACIO) CambiarBoton(id - ID_VISTA, bmpBoxUnoVacio);
  } else if (codigo == ZRCOMMAND_CLICK && id == ID_CERRAR) {
    SendMessage(box, WM_CLOSE, 0, 0);
  } else if (codigo == ZRCOMMAND_CLICK && id == ID_NOMBRE) {
    CambiarNombre(box);
  }
}

void Destruir(HWND box) {
  // The first box to go takes the shared drawing objects with it.
  if (Fuente != nullptr) {
    DeleteObject(PenLight);
    DeleteObject(PenDark);
    DeleteObject(PenNegro);
    DeleteObject(Fuente);
    DrawDibClose(DrawDib);
    PenLight = PenDark = PenNegro = nullptr;
    Fuente = nullptr;
    DrawDib = nullptr;
  }
  LiberarNombre(box);
  for (HWND& h : HwndBox)
    if (h == box) h = nullptr;
}

LRESULT CALLBACK BoxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      CrearBoton(hwnd, TAM_INICIAL - CerrarDc.tam().x, ID_CERRAR, CerrarDc);
      CrearBoton(hwnd, TAM_INICIAL - CerrarDc.tam().x - CambiarNombreDc.tam().x, ID_NOMBRE, CambiarNombreDc);
      return 0;
    case WM_DESTROY:
      Destruir(hwnd);
      return 0;
    case WM_SETTEXT:
      return FijarNombre(hwnd, reinterpret_cast<const char*>(lparam));
    case WM_GETTEXT:
      return LeerNombre(hwnd, wparam, reinterpret_cast<char*>(lparam));
    case WM_GETTEXTLENGTH:
      return Nombre(hwnd) ? LargoNombre(hwnd) - 1 : 0;
    case WM_CLOSE:
      Ocultar(hwnd);
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      Pulsar(hwnd, lparam);
      return 0;
    case WM_MOUSEMOVE:
      Arrastrar(hwnd, lparam);
      return 0;
    case WM_LBUTTONUP:
      Soltar();
      return 0;
    case WM_CAPTURECHANGED:
      if (Modo != BOX_NADA && reinterpret_cast<HWND>(lparam) != hwnd) Modo = BOX_NADA;
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(hwnd, reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

ModoArrastreBox ModoPulsacionBox(int x, int y, int w, int h, int titleH) {
  if (y < titleH + BORDE_BOX) return BOX_MOVER;
  if (x < BORDE_BOX) return y <= h - ESQUINA ? BOX_IZQUIERDA : BOX_ABAJO_IZQUIERDA;
  if (x >= w - BORDE_BOX && y < h - BORDE_BOX) return y <= h - ESQUINA ? BOX_DERECHA : BOX_ABAJO_DERECHA;
  if (y >= h - BORDE_BOX) {
    if (x < ESQUINA) return BOX_ABAJO_IZQUIERDA;
    if (x <= w - ESQUINA) return BOX_ABAJO;
    return BOX_ABAJO_DERECHA;
  }
  return BOX_NADA;
}

int LimitarTamBox(int valor, int maximo) {
  if (valor <= TAM_MIN_BOX) return TAM_MIN_BOX;
  if (valor >= maximo) return maximo;
  return valor;
}

bool RegistrarBox(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = BoxWndProc;
  wc.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = CLASE_BOX;
  return RegisterClass(&wc) != 0;
}

namespace {

// "Box1 " in the given language: its name, the box's number and a space.
void NombrePorDefecto(int i, int idioma, char (&nombre)[MAX_BOXNAME_LENGTH]) {
  const int n = LoadString(GetModuleHandle(nullptr), IDS_CAJA + static_cast<UINT>(idioma), nombre, MAX_BOXNAME_LENGTH - 2);
  const int fin = n > 0 ? n : 0;
  nombre[fin] = static_cast<char>('1' + i);
  nombre[fin + 1] = ' ';
  nombre[fin + 2] = '\0';
}

}  // namespace

void ShowBoxs(HWND principal) {
  PenLight = CreatePen(PS_SOLID, 1, LineLight);
  PenDark = CreatePen(PS_SOLID, 1, LineDark);
  PenNegro = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  Fuente = CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
  DrawDib = DrawDibOpen();
  CerrarDc.LoadResBitmap(bmpWndBoxsCerrar);
  MosaicoBarraDc.LoadResBitmap(bmpWndBoxsMosaicoBarra);
  CambiarNombreDc.LoadResBitmap(bmpWndBoxsCambiarNombre);
  Modo = BOX_NADA;
  const int titulo = AltoTitulo();
  for (int i = 0; i < NUM_BOXS; ++i) {
    HWND box = CreateWindowEx(0, CLASE_BOX, "", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 60 + 10 * i,
                              78 + 10 * i, TAM_INICIAL, TAM_INICIAL, principal, nullptr, GetModuleHandle(nullptr),
                              nullptr);
    HwndBox[i] = box;
    char nombre[MAX_BOXNAME_LENGTH];
    NombrePorDefecto(i, Idioma, nombre);
    SetWindowText(box, nombre);
    HWND piezas = ShowPuzzleBox(box, i, BORDE_BOX, titulo + BORDE_BOX, TAM_INICIAL - 2 * BORDE_BOX,
                                TAM_INICIAL - 2 * BORDE_BOX - titulo, HwndBotonBox[i]);
    SetWindowLongPtr(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(piezas));
  }
}

void TraducirNombresBoxs() {
  for (int i = 0; i < NUM_BOXS; ++i) {
    char nombre[MAX_BOXNAME_LENGTH] = {};
    GetWindowText(HwndBox[i], nombre, sizeof nombre);
    for (int idioma = 0; idioma < NUM_IDIOMAS; ++idioma) {
      char primero[MAX_BOXNAME_LENGTH];
      NombrePorDefecto(i, idioma, primero);
      if (std::strcmp(primero, nombre) == 0) {
        NombrePorDefecto(i, Idioma, primero);
        SetWindowText(HwndBox[i], primero);
        InvalidateRect(HwndBox[i], nullptr, FALSE);
        break;
      }
    }
  }
}

void QuitarVentanas(HWND except) {
  for (HWND box : HwndBox)
    if (box != except) Ocultar(box);
  Ocultar(HwndPrevLupa);
}
