// The program's entry: the display checks, the interface sounds, the program folder, every window
// class, the resource archive, the intro clip that leads to the main screen, and the one message
// loop of the program.

#include "app/app_dump.h"
#include "app/background_window.h"
#include "app/globals.h"
#include "app/idioma.h"
#include "app/main_loop.h"
#include "app/res/resource.h"
#include "controls/zr_objects.h"
#include "media/music_dump.h"
#include "media/music_window.h"
#include "media/video_dump.h"
#include "media/video_window.h"
#include "puzzle/puzzle_dump.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/puzzle_window.h"
#include "screens/box_window.h"
#include "screens/file_window.h"
#include "screens/image_preview_window.h"
#include "screens/language_window.h"
#include "screens/message_window.h"
#include "screens/mosaic_window.h"
#include "screens/new_game_window.h"
#include "screens/options_bar.h"
#include "screens/preview_window.h"
#include "screens/table_helps.h"
#include "screens/title_window.h"
#include "screens/tool_bar.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// The start-up error dialog: the string id arrives as the creation parameter.
INT_PTR CALLBACK ErrorDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      char texto[256] = {};
      LoadString(GetModuleHandle(nullptr), static_cast<UINT>(lparam), texto, sizeof texto);
      SetDlgItemText(dialog, IDC_ERROR_TEXTO, texto);
      return TRUE;
    }
    case WM_COMMAND:
      if (HIWORD(wparam) == 0) DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return FALSE;
    default:
      return FALSE;
  }
}

void MostrarError(HINSTANCE instancia, UINT texto) {
  CreateDialogParam(instancia, MAKEINTRESOURCE(IDD_ERROR), nullptr, ErrorDlgProc, static_cast<LPARAM>(texto));
}

// Fewer than 16 bits per pixel or a screen under 800 x 600: the error text to show, or 0. The colour
// test comes first, so only one dialog is ever shown.
UINT ErrorDePantalla() {
  HDC pantalla = GetDC(nullptr);
  const int bits = GetDeviceCaps(pantalla, BITSPIXEL);
  ReleaseDC(nullptr, pantalla);
  if (bits < 16) return IDS_ERROR_COLORES + static_cast<UINT>(Idioma);
  if (ScreenTam.x < 800 || ScreenTam.y < 600) return IDS_ERROR_RESOLUCION + static_cast<UINT>(Idioma);
  return 0;
}

// Registration order matters only to the reader: the controls first, then each screen. Results are
// not examined; a class that failed shows up where it is used.
void RegistrarClases(HINSTANCE instancia) {
  InitZrObjects();
  RegistrarPrincipal(instancia);
  RegistrarMusica(instancia);
  RegistrarPuzzle(instancia);
  RegistrarLupa(instancia);
  RegistrarSelectores(instancia);
  RegistrarOpciones(instancia);
  RegistrarBarraOpc(instancia);
  RegistrarHerramientas(instancia);
  RegistrarBarraHer(instancia);
  RegistrarTitulo(instancia);
  RegistrarNew(instancia);
  RegistrarBox(instancia);
  RegistrarImgPrev(instancia);
  RegistrarMosaic(instancia);
  RegistrarMensaje(instancia);
  RegistrarVideo(instancia);
  RegistrarFile(instancia);
  RegistrarCambioIdioma(instancia);
}

// Ctrl+O and Ctrl+S on the main screen, while no window of its own is in front of it; then the
// table's helps.
bool Atajos(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || !IsWindowEnabled(HwndPrincipal)) return false;
  if (msg.wParam == 'O') OfrecerAbrir();
  else if (msg.wParam == 'S') OfrecerGuardar();
  else return AtajoAyudas(msg);
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int) {
  InstalarDumpPuzzle();
  InstalarDumpPantalla();
  InstalarDumpVideo();
  InstalarDumpMusica();
  Idioma = IdiomaGuardado();
  if (const UINT error = ErrorDePantalla(); error != 0) {
    MostrarError(instancia, error);
  } else {
    CargarSonidosInterfaz();
    InitAppPath(instancia);
    RegistrarClases(instancia);
    OpenResourceFile(AppPath + "Velmora.rf");
    // The intro clip's window creates the main screen when the clip ends, or at once when the clip
    // cannot be played.
    PlayVideo(2);
  }
  const int codigo = BucleMensajes(Atajos);
  CloseResourceFile();
  return codigo;
}
