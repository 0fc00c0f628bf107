// The program's entry: the display checks, the interface sounds, the program folder, every window
// class, the resource archive, the intro clip that leads to the main screen, and the one message
// loop of the program.

#include "app/app_dump.h"
#include "app/background_window.h"
#include "app/main_loop.h"
#include "app/startup_checks.h"
#include "base/globals.h"
#include "base/idioma.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "media/music_dump.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_dump.h"
#include "puzzle/puzzle_window.h"
#include "screens/closing/closing_dump.h"
#include "screens/closing/honor_window.h"
#include "screens/closing/video_dump.h"
#include "screens/closing/video_window.h"
#include "screens/common/message_window.h"
#include "screens/info/info_window.h"
#include "screens/newgame/image_preview_window.h"
#include "screens/newgame/mosaic_window.h"
#include "screens/newgame/new_game_window.h"
#include "screens/saved/file_window.h"
#include "screens/settings/language_window.h"
#include "screens/settings/music_window.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/table_helps.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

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

// Registration order matters only to the reader: the controls first, then each screen. Every class
// is registered even after one fails; a failure is a start-up fault, not a screen that stays black.
bool RegistrarClases(HINSTANCE instancia) {
  bool todas = InitZrObjects();
  todas &= RegistrarPrincipal(instancia);
  todas &= RegistrarMusica(instancia);
  todas &= RegistrarPuzzle(instancia);
  todas &= RegistrarOpciones(instancia);
  todas &= RegistrarBarraOpc(instancia);
  todas &= RegistrarHerramientas(instancia);
  todas &= RegistrarBarraHer(instancia);
  todas &= RegistrarTitulo(instancia);
  todas &= RegistrarNew(instancia);
  todas &= RegistrarBox(instancia);
  todas &= RegistrarImgPrev(instancia);
  todas &= RegistrarMosaic(instancia);
  todas &= RegistrarMensaje(instancia);
  todas &= RegistrarHonor(instancia);
  todas &= RegistrarVideo(instancia);
  todas &= RegistrarFile(instancia);
  todas &= RegistrarCambioIdioma(instancia);
  todas &= RegistrarInfo(instancia);
  return todas;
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
  // Read here, not in a static initialiser: asking for it opens the display.
  ScreenTam = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  InstalarDumpPuzzle();
  InstalarDumpPantalla();
  InstalarDumpVideo();
  InstalarDumpMusica();
  InstalarDumpCierre();
  Idioma = IdiomaGuardado();
  if (const UINT error = ErrorDePantalla(); error != 0) {
    MostrarError(instancia, error);
  } else {
    CargarSonidosInterfaz();
    InitAppPath(instancia);
    const bool clases = RegistrarClases(instancia);
    OpenResourceFile(AppPath + "Velmora.rf");
    if (!clases) {
      MostrarError(instancia, IDS_ERROR_CLASES + static_cast<UINT>(Idioma));
    } else if (const UINT falta = ErrorDeArchivos(); falta != 0) {
      MostrarError(instancia, falta);
    } else {
      // The intro clip's window creates the main screen when the clip ends, or at once when the clip
      // cannot be played.
      PlayVideo(2);
    }
  }
  const int codigo = BucleMensajes(Atajos);
  CloseResourceFile();
  return codigo;
}
