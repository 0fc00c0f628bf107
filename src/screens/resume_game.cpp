#include "screens/resume_game.h"

#include "app/globals.h"
#include "app/res/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/guardar.h"
#include "puzzle/puzzle_state.h"
#include "screens/message_window.h"
#include "screens/tool_bar.h"
#include "win32/kernel.h"
#include "win32/shell.h"
#include "win32/user.h"

namespace {

constexpr UINT MINUTO = 60 * 1000;
// The question waits for the main screen to have painted once.
constexpr UINT ESPERA_PREGUNTA = 50;

UINT_PTR TimerCopia = 0;
// Whether the resume file holds the game in progress (written from it, or it was continued from it).
bool ContinuacionActual = false;

bool EnCurso() { return PuzzleExiste() && !Terminado; }

void Escribir() {
  if (EscribirPuzzle(RutaContinuacion().c_str())) ContinuacionActual = true;
}

void Olvidar() {
  DeleteFile(RutaContinuacion().c_str());
  ContinuacionActual = false;
}

void CALLBACK CopiaPeriodica(HWND, UINT, UINT_PTR, DWORD) {
  if (EnCurso() && Modificado) Escribir();
}

void CALLBACK Preguntar(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const MotivoRechazo motivo = ComprobarPuzzle(RutaContinuacion().c_str());
  if (motivo == MotivoRechazo::NoSeAbre) return;
  // A resume file that cannot be restored any more (its picture is gone) is of no use to keep.
  if (motivo != MotivoRechazo::Ninguno || HwndPrincipal == nullptr) {
    Olvidar();
    return;
  }
  ShowMensaje(IDS_CONTINUAR_PARTIDA, HwndPrincipal, ContestarContinuacion, false);
}

}  // namespace

std::string RutaContinuacion() {
  char carpeta[MAX_PATH] = {};
  if (SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, carpeta) != S_OK) return {};
  return std::string(carpeta) + "\\Continuar.vpf";
}

void GuardarAlSalir() {
  if (EnCurso() && Modificado) Escribir();
  else if (EnCurso() || ContinuacionActual) Olvidar();
  KillTimer(nullptr, TimerCopia);
  TimerCopia = 0;
}

void GuardarAntesDeNuevo() {
  if (EnCurso() && Modificado) Escribir();
  // The next game is another one: the file now keeps the game left behind.
  ContinuacionActual = false;
}

void OfrecerContinuacion() {
  ContinuacionActual = false;
  TimerCopia = SetTimer(nullptr, 0, MINUTO, CopiaPeriodica);
  SetTimer(nullptr, 0, ESPERA_PREGUNTA, Preguntar);
}

void ContestarContinuacion(bool si) {
  if (!si) {
    Olvidar();
    return;
  }
  bool mas_hints = true;
  if (!AbrirPuzzle(RutaContinuacion().c_str(), &mas_hints)) return;
  if (HwndHint != nullptr) SendMessage(HwndHint, ZR_SETENABLED, 0, mas_hints ? 1 : 0);
  // The continued game is in no saved file: it stays to be saved, and kept again on quitting.
  Modificado = true;
  ContinuacionActual = true;
}
