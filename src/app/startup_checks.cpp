#include "app/startup_checks.h"

#include <cstring>

#include "base/globals.h"
#include "base/resource.h"
#include "util/app_path.h"
#include "util/file_manager.h"
#include "util/image_loader.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// A picture of Image\ that opens: the new-game window has something to offer. Stops at the first.
bool HayImagenUsable() {
  FileManager lista;
  const String patron = AppPath + "Image\\*.bmp";
  if (!lista.AddFiles(patron.ptr())) return false;
  for (int i = 0; i < lista.GetNumFiles(); ++i) {
    char nombre[MAX_PATH] = {};
    lista.GetFileName(i, false, nombre, sizeof nombre);
    // The list gives bare names, so the folder is put back in front before opening.
    const String ruta = AppPath + "Image\\" + nombre;
    ImageLoader imagen;
    if (imagen.OpenImageFile(ruta.ptr())) return true;
  }
  return false;
}

INT_PTR CALLBACK ErrorDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      char texto[256] = {};
      // lparam is the string identifier that MostrarError passed to CreateDialogParam.
      LoadString(GetModuleHandle(nullptr), static_cast<UINT>(lparam), texto, sizeof texto);
      SetDlgItemText(dialog, IDC_ERROR_TEXTO, texto);
      return TRUE;
    }
    case WM_COMMAND:
      // A high word of 0 is a button click, or Esc arriving as a cancel command; other control
      // notices leave the dialog open.
      if (HIWORD(wparam) == 0) DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(EXIT_ERROR_ARRANQUE);
      return FALSE;
    default:
      return FALSE;
  }
}

// The dialog's sentence for a terminal: without the line feeds that place it in the dialog.
void EscribirError(UINT id) {
  char texto[256] = {};
  LoadString(GetModuleHandle(nullptr), id, texto, sizeof texto);
  const char* inicio = texto;
  while (*inicio == '\n') ++inicio;
  // Room for the 255 characters LoadString can leave plus the line feed. No terminator is added,
  // since the length is passed explicitly.
  char linea[260];
  const int largo = static_cast<int>(std::strlen(inicio));
  std::memcpy(linea, inicio, static_cast<size_t>(largo));
  linea[largo] = '\n';
  DWORD escrito = 0;
  WriteConsole(GetStdHandle(STD_ERROR_HANDLE), linea, static_cast<DWORD>(largo + 1), &escrito, nullptr);
}

}  // namespace

UINT ErrorDeArchivos() {
  // The archive is checked first, so when both are at fault only this one is reported: 7301 in
  // English.
  if (!ResourceFileReady()) return IDS_ERROR_ARCHIVO + static_cast<UINT>(Idioma);
  if (!HayImagenUsable()) return IDS_ERROR_IMAGENES + static_cast<UINT>(Idioma);
  return 0;
}

void MostrarError(HINSTANCE instancia, UINT texto) {
  EscribirError(texto);
  CreateDialogParam(instancia, MAKEINTRESOURCE(IDD_ERROR), nullptr, ErrorDlgProc, static_cast<LPARAM>(texto));
}
