#include "screens/closing/video_window.h"

#include <strings.h>

#include <cstring>
#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "media/music.h"
#include "media/web_site.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/wallpaper.h"
#include "screens/common/message_window.h"
#include "screens/info/info_window.h"
#include "util/app_path.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

namespace {

HWND (*CrearPrincipal)(HINSTANCE) = nullptr;

constexpr char CLASE_VIDEO[] = "CWNDVIDEO";
constexpr DWORD bmpVideoMarco = 166;
constexpr DWORD bmpVideoCerrar = 163;
constexpr DWORD bmpVideoOtraVez = 167;
constexpr DWORD bmpVideoWeb = 165;
constexpr int IDS_PREGUNTA_WEB = 90;  // + language
constexpr int ID_CERRAR = 1;
constexpr int ID_OTRA_VEZ = 2;
constexpr int ID_WEB = 3;

int Modo = -1;
MCIDEVICEID VideoId = 0;
// Mode 0: the frame picture's corner, the frame and the three buttons' strips.
POINT Esquina{};
std::unique_ptr<ControlDC> MarcoDc;
std::unique_ptr<ControlDC> CerrarDc;
std::unique_ptr<ControlDC> OtraVezDc;
std::unique_ptr<ControlDC> WebDc;
HWND HwndCerrar = nullptr;
HWND HwndOtraVez = nullptr;
HWND HwndWeb = nullptr;
// The clip window closes itself (its end, a character, a click) with a sent WM_CLOSE; any other
// close of the start-up clip is the desktop's close request, which ends the program instead of
// going on to the main screen.
bool CierrePropio = false;
bool SalirSinFondo = false;

MCIERROR Comando(UINT mensaje, DWORD flags, void* parametros) {
  return mciSendCommand(VideoId, mensaje, flags, reinterpret_cast<DWORD_PTR>(parametros));
}

void CerrarClip() {
  MCI_GENERIC_PARMS generico{};
  Comando(MCI_CLOSE, MCI_WAIT, &generico);
  VideoId = 0;
}

bool Reproducir(HWND hwnd) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
  play.dwFrom = 0;
  return Comando(MCI_PLAY, MCI_FROM | MCI_NOTIFY, &play) == 0;
}

DWORD_PTR ModoClip() {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  if (Comando(MCI_STATUS, MCI_STATUS_ITEM, &status) != 0) return MCI_MODE_NOT_READY;
  return status.dwReturn;
}

HWND CrearBoton(HWND hwnd, int x, int y, int id, std::unique_ptr<ControlDC>& tira, DWORD bmp) {
  tira = std::make_unique<ControlDC>();
  tira->LoadResBitmap(bmp);
  return CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, x, y, id, static_cast<HIMAGE>(*tira));
}

// Steps 3 to 5 of the creation: the clip centred and unscaled in this window, playing from its
// start. False when any of them fails.
bool Preparar(HWND hwnd) {
  MCI_DGV_RECT_PARMS donde{};
  if (Comando(MCI_WHERE, MCI_DGV_WHERE_SOURCE, &donde) != 0) return false;
  const LONG w = donde.rc.right;
  const LONG h = donde.rc.bottom;
  MCI_DGV_RECT_PARMS destino{};
  destino.rc = RECT{(ScreenTam.x - w) / 2, (ScreenTam.y - h) / 2, w, h};
  if (Comando(MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT, &destino) != 0) return false;
  MCI_DGV_WINDOW_PARMS ventana{};
  ventana.hWnd = hwnd;
  if (Comando(MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, &ventana) != 0) return false;
  PauseMusic();
  PlaySound(nullptr, nullptr, 0);
  if (Reproducir(hwnd)) return true;
  // The window is destroyed without its close, which resumes the music: resume it here.
  ResumeMusic();
  return false;
}

LRESULT Crear(HWND hwnd) {
  char nombre[MAX_PATH];
  std::snprintf(nombre, sizeof nombre, "%sVideo\\%d.avi", AppPath.ptr(), Modo);
  if (Modo == 0) {
    HwndCerrar = CrearBoton(hwnd, Esquina.x, Esquina.y + 416, ID_CERRAR, CerrarDc, bmpVideoCerrar);
    HwndOtraVez = CrearBoton(hwnd, Esquina.x + 296, Esquina.y + 378, ID_OTRA_VEZ, OtraVezDc, bmpVideoOtraVez);
    HwndWeb = CrearBoton(hwnd, Esquina.x + 196, Esquina.y + 423, ID_WEB, WebDc, bmpVideoWeb);
  }
  MCI_OPEN_PARMS abrir{};
  abrir.lpstrElementName = nombre;
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&abrir)) != 0) {
    VideoId = 0;
    return -1;
  }
  VideoId = abrir.wDeviceID;
  if (!Preparar(hwnd)) {
    CerrarClip();
    return -1;
  }
  return 0;
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (Modo == 0 && MarcoDc) {
    const POINT tam = MarcoDc->tam();
    BitBlt(hdc, Esquina.x, Esquina.y, tam.x, tam.y, static_cast<HIMAGE>(*MarcoDc), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void Cerrar(HWND hwnd) {
  if (VideoId != 0) {
    CerrarClip();
    ResumeMusic();
  }
  SetForegroundWindow(HwndPrincipal);
  DestroyWindow(hwnd);
}

void Destruir() {
  if (Modo == 0) {
    MarcoDc.reset();
    CerrarDc.reset();
    OtraVezDc.reset();
    WebDc.reset();
    HwndCerrar = HwndOtraVez = HwndWeb = nullptr;
  }
  const int modo = Modo;
  Modo = -1;
  if (HwndPrincipal) EnableWindow(HwndPrincipal, TRUE);
  if (modo == 1) {
    char ruta[MAX_PATH] = {};
    if (ilActual.GetImageFileName(ruta, sizeof ruta) <= 0) ruta[0] = '\0';
    MostrarInfoCompletada(ruta);
  } else if (modo == 2 && SalirSinFondo) {
    SalirSinFondo = false;
    PostQuitMessage(0);
  } else if (modo == 2 && CrearPrincipal) {
    CrearPrincipal(GetModuleHandle(nullptr));
  }
}

void RespuestaWeb(bool si) {
  if (si) AbrirSitioWeb(HwndPrincipal);
}

void Boton(HWND hwnd, HWND boton) {
  if (boton == HwndCerrar) {
    SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else if (boton == HwndOtraVez) {
    if (VideoId == 0 || ModoClip() != MCI_MODE_STOP) return;
    MCI_SEEK_PARMS inicio{};
    Comando(MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &inicio);
    PlaySound(nullptr, nullptr, 0);
    Reproducir(hwnd);
  } else if (boton == HwndWeb) {
    if (VideoId != 0 && ModoClip() != MCI_MODE_STOP) {
      MCI_GENERIC_PARMS parar{};
      Comando(MCI_STOP, MCI_WAIT, &parar);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    ShowMensaje(IDS_PREGUNTA_WEB, hwnd, RespuestaWeb, false);
  }
}

LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      return Crear(hwnd);
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case MM_MCINOTIFY:
    case WM_LBUTTONUP:
    case WM_CHAR:
      if (Modo != 0) {
        CierrePropio = true;
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        CierrePropio = false;
      }
      return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      if (msg == WM_PALETTECHANGED && reinterpret_cast<HWND>(wparam) == hwnd) return 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (VideoId != 0) {
        MCI_GENERIC_PARMS realizar{};
        Comando(MCI_REALIZE, MCI_DGV_REALIZE_NORM | MCI_WAIT, &realizar);
      }
      return msg == WM_QUERYNEWPALETTE ? TRUE : 0;
    case WM_CLOSE:
      SalirSinFondo = Modo == 2 && !CierrePropio;
      Cerrar(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_ZRMESSAGE:
      if (Modo == 0 && wparam == ZRCOMMAND_CLICK) Boton(hwnd, reinterpret_cast<HWND>(lparam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void CrearTrasIntro(HWND (*crear_principal)(HINSTANCE instance)) { CrearPrincipal = crear_principal; }

bool RegistrarVideo(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = VideoWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = CLASE_VIDEO;
  return RegisterClass(&wc) != 0;
}

void PlayVideo(int modo) {
  Modo = modo;
  if (modo == 0) {
    MarcoDc = std::make_unique<ControlDC>();
    MarcoDc->LoadResBitmap(bmpVideoMarco);
    const POINT tam = MarcoDc->tam();
    Esquina = POINT{(ScreenTam.x - tam.x) / 2, (ScreenTam.y - tam.y) / 2};
  }
  if (HwndPrincipal) EnableWindow(HwndPrincipal, FALSE);
  HWND hwnd = CreateWindowEx(0, CLASE_VIDEO, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME,
                             0, 0, ScreenTam.x, ScreenTam.y, HwndPrincipal, nullptr, GetModuleHandle(nullptr), nullptr);
  if (hwnd) {
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
  }
}

int IndiceInfoDeRuta(const char* ruta) {
  if (!ruta) return -1;
  const char* nombre = ruta;
  for (const char* p = ruta; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') nombre = p + 1;
  const std::size_t largo = std::strlen(nombre);
  constexpr std::size_t LARGO_EXTENSION = 4;  // ".bmp"
  if (largo <= LARGO_EXTENSION || strcasecmp(nombre + largo - LARGO_EXTENSION, ".bmp") != 0) return -1;
  const std::size_t digitos = largo - LARGO_EXTENSION;
  if (digitos > 4) return -1;
  int n = 0;
  for (std::size_t i = 0; i < digitos; ++i) {
    if (nombre[i] < '0' || nombre[i] > '9') return -1;
    n = n * 10 + (nombre[i] - '0');
  }
  if (n < 1) return -1;
  const int indice = n - 1;
  char texto[8];
  HINSTANCE instancia = GetModuleHandle(nullptr);
  if (LoadString(instancia, static_cast<UINT>(IDS_NOMBRE_ANIMAL + indice), texto, sizeof texto) <= 0 ||
      LoadString(instancia, static_cast<UINT>(IDS_DESCRIPCION_ANIMAL + indice), texto, sizeof texto) <= 0)
    return -1;
  return indice;
}

void MostrarInfoCompletada(const char* ruta) {
  // An information window that cannot open asks the wallpaper question itself when offered.
  const int indice = IndiceInfoDeRuta(ruta);
  if (indice < 0) PreguntarFondo();
  else ShowPreviewInfo(HwndPrincipal, indice, ruta, true);
}

int ModoVideo() { return Modo; }
UINT DispositivoVideo() { return VideoId; }
