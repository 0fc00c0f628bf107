/*
 * Registers the window classes of the control set from one table and loads the two interface
 * sounds. InitZrObjects has to succeed before windows of all these classes can be created;
 * CargarSonidosInterfaz fills the sound pointers independently of it.
 */
#include "controls/zr_objects.h"

#include "controls/zr_procs.h"
#include "win32/kernel.h"

void* SoundArrastre = nullptr;
void* SoundClick = nullptr;

namespace {

struct Clase {
  const char* nombre;
  WNDPROC proc;
  UINT estilo;
};

// The scroll and the animation keep a device context of their own: the animation's projector holds it
// from creation on and draws into it outside WM_PAINT.
constexpr Clase CLASES[] = {
    {"CZRCOMMAND", zr::ProcCommand, 0},
    {"CZRBOXSCOMMAND", zr::ProcCommand, 0},
    {"CZRCHECK", zr::ProcCheck, 0},
    {"CZRSLIDE", zr::ProcSlide, 0},
    {"CZRSROLL", zr::ProcScroll, CS_OWNDC},
    {"CZRANIM", zr::ProcAnim, CS_OWNDC},
    {"CZRTXT", zr::ProcTxt, 0},
};

// The pointer from LockResource stays valid while the module is loaded, so nothing is freed.
void* Onda(int id) {
  HRSRC recurso = FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE");
  if (recurso == nullptr) return nullptr;
  HGLOBAL bloque = LoadResource(nullptr, recurso);
  return bloque == nullptr ? nullptr : LockResource(bloque);
}

}  // namespace

bool InitZrObjects() {
  HINSTANCE instancia = GetModuleHandle(nullptr);
  for (const Clase& c : CLASES) {
    WNDCLASS wc{};
    wc.style = c.estilo;
    wc.lpfnWndProc = c.proc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instancia;
    wc.hIcon = nullptr;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Without a brush Windows does not fill the background before the control paints itself.
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = c.nombre;
    if (RegisterClass(&wc) == 0) return false;
  }
  return true;
}

bool CargarSonidosInterfaz() {
  SoundArrastre = Onda(242);
  SoundClick = Onda(243);
  // One missing sound still leaves the other loaded.
  return SoundArrastre != nullptr && SoundClick != nullptr;
}
