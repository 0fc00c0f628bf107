#include "app/app_dump.h"

#include <string>

#include "base/globals.h"
#include "controls/zr_objects.h"
#include "plat/automation.h"
#include "puzzle/puzzle_state.h"
#include "screens/saved/file_window.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"
#include "win32/user.h"

namespace {

using plat::automation::JsonWriter;

void EscribirBox(JsonWriter& json, int i) {
  HWND box = HwndBox[i];
  json.begin_object();
  json.field("visible", IsWindowVisible(box) != FALSE);
  char titulo[MAX_BOXNAME_LENGTH] = {};
  // A title that does not fit is cut to MAX_BOXNAME_LENGTH - 1 characters; the zeroed buffer
  // leaves "" when no text comes back.
  GetWindowText(box, titulo, sizeof titulo);
  json.field("title", titulo);
  RECT r{};
  GetWindowRect(box, &r);
  // Screen coordinates, with right and bottom exclusive: left 100 and right 340 give w = 240.
  json.field("x", static_cast<int>(r.left));
  json.field("y", static_cast<int>(r.top));
  json.field("w", static_cast<int>(r.right - r.left));
  json.field("h", static_cast<int>(r.bottom - r.top));
  json.field("count", static_cast<std::int64_t>(VistaCuenta[i]));
  json.end_object();
}

// The saved-puzzle window while it is open: its mode, every listed name, the chosen one, the first
// one shown, the four labels under the cells (trailing blanks cut) and the name box in save mode.
void EscribirVentanaArchivo(JsonWriter& json) {
  json.key("file_window");
  if (HwndFile == nullptr) {
    json.null();
    return;
  }
  json.begin_object();
  json.field("mode", ModoCargar ? "load" : "save");
  json.key("names");
  json.begin_array();
  for (int i = 0; i < ListaArchivos.GetNumFiles(); ++i) {
    char nombre[MAX_PATH] = {};
    ListaArchivos.GetFileName(i, false, nombre, sizeof nombre);
    json.value(nombre);
  }
  json.end_array();
  json.field("selected", ArchivoElegido);
  json.field("first", PrimerArchivoVisible());
  json.key("labels");
  json.begin_array();
  for (const auto& slot : NombresArchivos) {
    std::string etiqueta(slot);
    // For "ab  " the last non-blank is at 1, so the text is cut from 2. An all-blank label gives
    // npos, and npos + 1 wraps to 0, which empties it.
    etiqueta.erase(etiqueta.find_last_not_of(' ') + 1);
    json.value(etiqueta.c_str());
  }
  json.end_array();
  json.key("name");
  if (HwndNombreArchivo() != nullptr) {
    char nombre[MAX_PATH] = {};
    GetWindowText(HwndNombreArchivo(), nombre, sizeof nombre);
    json.value(nombre);
  } else {
    json.null();
  }
  json.end_object();
}

void EscribirPantalla(JsonWriter& json) {
  json.field("language", Idioma);
  json.key("clock");
  // null means there is no title strip; "" means the strip is there but its clock has no text yet.
  if (HwndTituloPavon) json.value(TextoTiempo.Len() > 0 ? TextoTiempo.ptr() : "");
  else json.null();
  json.key("hint_enabled");
  if (HwndHint) json.value(SendMessage(HwndHint, ZR_GETENABLED, 0, 0) != 0);
  else json.null();
  // Without the main window the keys below are left out altogether, not written as null.
  if (HwndPrincipal == nullptr) return;
  EscribirVentanaArchivo(json);
  json.key("panels");
  json.begin_object();
  json.field("tools", HerramientasAbierto);
  json.field("options", OpcionesAbierto);
  json.end_object();
  json.key("boxes");
  json.begin_array();
  for (int i = 0; i < NUM_BOXS; ++i) EscribirBox(json, i);
  json.end_array();
}

}  // namespace

void InstalarDumpPantalla() { plat::automation::add_dump_provider(EscribirPantalla); }
