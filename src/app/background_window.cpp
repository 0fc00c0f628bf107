#include "app/background_window.h"

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "media/music.h"
#include "media/music_settings.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "screens/closing/video_window.h"
#include "screens/info/info_window.h"
#include "screens/newgame/mosaic_window.h"
#include "screens/saved/resume_game.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"
#include "util/control_dc.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr const char* CLASE_PRINCIPAL = "CWNDBACK";
constexpr int TAM_TITULO_LUPA = 60;  // the preview's caption: at most 59 characters

HWND HwndInfo = nullptr;
// The framed clip's tab on the right edge, below the box buttons: the information tab's twin.
ControlDC* VideoDc = nullptr;
HWND HwndVideo = nullptr;
ControlDC* InfoDc = nullptr;

void CrearPantalla(HWND hwnd) {
  HwndPrincipal = hwnd;
  IndiceMosaico = 0;
  Relieve = RelieveGuardado();
  MosaicoDc.LoadResBitmap(bmpMosaicoPuzzle1 + static_cast<DWORD>(IndiceMosaico));
  MosaicoPuzzle(static_cast<HIMAGE>(MosaicoDc));

  // Earlier children lie above later ones: each panel covers its bar when shown.
  ShowTitulo(hwnd);
  ShowOpciones(hwnd);
  ShowHerramientas(hwnd);
  ShowBarraOpc(hwnd);
  ShowBarraHer(hwnd);
  ShowPuzzle(hwnd);

  BotonBoxDc = new ControlDC[NUM_BOTONES_BOX];
  for (int i = 0; i < NUM_BOTONES_BOX; ++i) {
    BotonBoxDc[i].LoadResBitmap(bmpBoxUnoVacio + static_cast<DWORD>(i));
    HwndBotonBox[i] = CrearControl(hwnd, "CZRBOXSCOMMAND", WS_CHILD | WS_VISIBLE, ScreenTam.x - 25,
                                   ScreenTam.y / 2 - 112 + 46 * i, ID_BOTON_BOX + i, static_cast<HIMAGE>(BotonBoxDc[i]));
  }
  ShowBoxs(hwnd);

  InfoDc = new ControlDC;
  InfoDc->LoadResBitmap(bmpPrincipalInformacion);
  HwndInfo = CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, ScreenTam.x - InfoDc->tam().x, 80, 0,
                          static_cast<HIMAGE>(*InfoDc));
  VideoDc = new ControlDC;
  VideoDc->LoadResBitmap(bmpPrincipalVideo);
  HwndVideo = CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, ScreenTam.x - VideoDc->tam().x,
                           VideoTabY(ScreenTam.y), 0, static_cast<HIMAGE>(*VideoDc));

  char titulo[TAM_TITULO_LUPA] = {};
  LoadString(GetModuleHandle(nullptr), IDS_PREVIEW + static_cast<UINT>(Idioma), titulo, TAM_TITULO_LUPA);
  SetWindowText(HwndPrevLupa, titulo);

  // The music starts with the main screen, so after the intro.
  IniciarMusica();
  OfrecerContinuacion();
}

void DestruirPantalla() {
  delete InfoDc;
  InfoDc = nullptr;
  delete VideoDc;
  VideoDc = nullptr;
  HwndVideo = nullptr;
  delete[] BotonBoxDc;
  BotonBoxDc = nullptr;
  HwndInfo = nullptr;
  for (HWND& boton : HwndBotonBox) boton = nullptr;
  // The quit message posted after this makes BucleMensajes return, with 0 as the exit code.
  CloseMusic();
  PostQuitMessage(0);
}

// Shows box i where it was last left and activates it, or hides it when it is visible.
void AlternarBox(int i) {
  // The index comes from a control identifier, so one outside 100 to 105 ends here before HwndBox
  // is read.
  if (i < 0 || i >= NUM_BOTONES_BOX) return;
  HWND box = HwndBox[i];
  if (IsWindowVisible(box)) {
    // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE, so the box keeps its place and
    // size. Only hiding carries SWP_NOACTIVATE; showing lets the box become active.
    SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  } else {
    SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
}

void Notificacion(HWND control, WPARAM codigo) {
  if (codigo != ZRCOMMAND_CLICK) return;
  // The two tabs are told apart by handle, before the identifier is read as a box number: they are
  // created with 0 there, not with a box identifier.
  if (control == HwndInfo) return ShowInfo(HwndPrincipal);
  if (control == HwndVideo) {
    PlayVideo(0);
    return;
  }
  AlternarBox(GetDlgCtrlID(control) - ID_BOTON_BOX);
}

}  // namespace

int VideoTabY(int alto_pantalla) { return alto_pantalla / 2 + 180; }

LRESULT CALLBACK PrincipalWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      CrearPantalla(hwnd);
      return 0;
    case WM_CLOSE:
      // Boxes (their titles) and the table are still there to be kept.
      GuardarAlSalir();
      // The default handling of WM_CLOSE destroys the window, so WM_DESTROY and DestruirPantalla
      // come only after the save.
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_DESTROY:
      DestruirPantalla();
      return 0;
    case WM_SIZE:
      // The window is created maximized, so coming back from the task bar arrives as
      // SIZE_MAXIMIZED. Other size changes leave the timer as it is.
      if (wparam == SIZE_MINIMIZED) PausePuzzleTimer();
      else if (wparam == SIZE_MAXIMIZED) ResumePuzzleTimer();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair is needed: it validates the window, and without it WM_PAINT
      // would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PALETTECHANGED:
      // wparam is the window that changed the palette; leaving out our own avoids answering our
      // own change with another repaint.
      if (reinterpret_cast<HWND>(wparam) != hwnd) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    case MM_MCINOTIFY:
      // The range played to its end: once more from its start.
      if (wparam == MCI_NOTIFY_SUCCESSFUL) PlayMusic();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

bool RegistrarPrincipal(HINSTANCE instance) {
  CrearTrasIntro(CrearVentanaPrincipal);
  return RegistrarVentana(instance, CLASE_PRINCIPAL, PrincipalWndProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

HWND CrearVentanaPrincipal(HINSTANCE instance) {
  // WS_MAXIMIZE overrides the 100 x 100 size. WS_CLIPCHILDREN keeps the black background from
  // being painted over the controls.
  HwndPrincipal = CreateWindowEx(0, CLASE_PRINCIPAL, "Velmora",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME, 0, 0, 100,
                                 100, nullptr, nullptr, instance, nullptr);
  return HwndPrincipal;
}
