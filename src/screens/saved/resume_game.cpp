#include "screens/saved/resume_game.h"

#include <cstdio>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/guardar.h"
#include "puzzle/puzzle_state.h"
#include "screens/common/message_window.h"
#include "screens/table/tool_bar.h"
#include "util/app_path.h"
#include "win32/kernel.h"
#include "win32/shell.h"
#include "win32/user.h"

namespace {

constexpr UINT MINUTO = 60 * 1000;
// The question waits for the main screen to have painted once.
constexpr UINT ESPERA_PREGUNTA = 50;
constexpr const char* APARTADO = ".bad";
constexpr const char* CERROJO = "\\Continuar.lck";
// Names tried for a second copy's game among the saved games.
constexpr int MAX_PROPIOS = 1000;

UINT_PTR TimerCopia = 0;
// Whether the resume file holds the game in progress (written from it, or it was continued from it).
bool ContinuacionActual = false;
// The copy holding this lock keeps its game in the resume file. A second copy started meanwhile
// neither replaces nor forgets that file: it keeps its own game among the saved games, under a name
// of its own (ArchivoPropio), which the player opens from the file window.
HANDLE Cerrojo = INVALID_HANDLE_VALUE;
char ArchivoPropio[MAX_PATH] = {};

std::string CarpetaDatos() {
  char carpeta[MAX_PATH] = {};
  if (SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, carpeta) != S_OK) return {};
  return carpeta;
}

void TomarCerrojo() {
  OVERLAPPED ov{};
  Cerrojo = CreateFile((CarpetaDatos() + CERROJO).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (Cerrojo == INVALID_HANDLE_VALUE ||
      LockFileEx(Cerrojo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &ov))
    return;
  CloseHandle(Cerrojo);
  Cerrojo = INVALID_HANDLE_VALUE;
}

void SoltarCerrojo() {
  if (Cerrojo != INVALID_HANDLE_VALUE) CloseHandle(Cerrojo);
  Cerrojo = INVALID_HANDLE_VALUE;
}

// A saved game's name nobody uses, taken at once (the file made empty) so that a third copy takes
// another; empty when none can be made.
void TomarNombrePropio() {
  const String carpeta = AppPath + "folder";
  CreateDirectory(carpeta, nullptr);
  for (int n = 1; n < MAX_PROPIOS; ++n) {
    std::snprintf(ArchivoPropio, sizeof ArchivoPropio, "%s\\Continuar %d.vpf", carpeta.ptr(), n);
    HANDLE h = CreateFile(ArchivoPropio, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  ArchivoPropio[0] = '\0';
}

bool EnCurso() { return PuzzleExiste() && !Terminado; }

void Escribir() {
  if (Cerrojo != INVALID_HANDLE_VALUE) {
    if (EscribirPuzzle(RutaContinuacion().c_str())) ContinuacionActual = true;
    return;
  }
  const bool nuevo = ArchivoPropio[0] == '\0';
  if (nuevo) TomarNombrePropio();
  if (ArchivoPropio[0] == '\0') return;
  if (EscribirPuzzle(ArchivoPropio)) {
    ContinuacionActual = true;
  } else if (nuevo) {
    // The empty file that took the name would read as a damaged game.
    DeleteFile(ArchivoPropio);
    ArchivoPropio[0] = '\0';
  }
}

void Olvidar() {
  if (Cerrojo != INVALID_HANDLE_VALUE) DeleteFile(RutaContinuacion().c_str());
  else if (ArchivoPropio[0] != '\0') DeleteFile(ArchivoPropio);
  ArchivoPropio[0] = '\0';
  ContinuacionActual = false;
}

// A resume file that cannot be restored may still matter to the player: set aside, never deleted
// unasked, and the player is told where it went.
void Apartar() {
  const std::string ruta = RutaContinuacion();
  MoveFileEx(ruta.c_str(), (ruta + APARTADO).c_str(), MOVEFILE_REPLACE_EXISTING);
  ContinuacionActual = false;
  if (HwndPrincipal != nullptr) ShowMensaje(IDS_CONTINUACION_APARTADA, HwndPrincipal, nullptr, false);
}

void CALLBACK CopiaPeriodica(HWND, UINT, UINT_PTR, DWORD) {
  if (EnCurso() && Modificado) Escribir();
}

void CALLBACK Preguntar(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (Cerrojo == INVALID_HANDLE_VALUE || HwndPrincipal == nullptr) return;
  const MotivoRechazo motivo = ComprobarPuzzle(RutaContinuacion().c_str());
  if (motivo == MotivoRechazo::NoSeAbre) return;
  if (motivo != MotivoRechazo::Ninguno) {
    Apartar();
    return;
  }
  ShowMensaje(IDS_CONTINUAR_PARTIDA, HwndPrincipal, ContestarContinuacion, false);
}

}  // namespace

std::string RutaContinuacion() {
  const std::string carpeta = CarpetaDatos();
  return carpeta.empty() ? std::string() : carpeta + "\\Continuar.vpf";
}

void GuardarAlSalir() {
  if (EnCurso() && Modificado) Escribir();
  else if (EnCurso() || ContinuacionActual) Olvidar();
  KillTimer(nullptr, TimerCopia);
  TimerCopia = 0;
  SoltarCerrojo();
  ArchivoPropio[0] = '\0';
}

void GuardarAntesDeNuevo() {
  if (EnCurso() && Modificado) Escribir();
  // The next game is another one: the file now keeps the game left behind.
  ContinuacionActual = false;
  ArchivoPropio[0] = '\0';
}

void OfrecerContinuacion() {
  ContinuacionActual = false;
  ArchivoPropio[0] = '\0';
  SoltarCerrojo();
  TomarCerrojo();
  TimerCopia = SetTimer(nullptr, 0, MINUTO, CopiaPeriodica);
  SetTimer(nullptr, 0, ESPERA_PREGUNTA, Preguntar);
}

void ContestarContinuacion(bool si) {
  if (!si) {
    Olvidar();
    return;
  }
  bool mas_hints = true;
  if (!AbrirPuzzle(RutaContinuacion().c_str(), &mas_hints)) {
    Apartar();
    return;
  }
  if (HwndHint != nullptr) SendMessage(HwndHint, ZR_SETENABLED, 0, mas_hints ? 1 : 0);
  // The continued game is in no saved file: it stays to be saved, and kept again on quitting.
  Modificado = true;
  ContinuacionActual = true;
}
