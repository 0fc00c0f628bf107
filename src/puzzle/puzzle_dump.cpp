#include "puzzle/puzzle_dump.h"

#include "plat/automation.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"

namespace {

using plat::automation::JsonWriter;

void Par(JsonWriter& json, const char* nombre, POINT p) {
  json.key(nombre);
  json.begin_array();
  json.value(static_cast<int>(p.x));
  json.value(static_cast<int>(p.y));
  json.end_array();
}

void EscribirPuzzle(JsonWriter& json) {
  json.key("puzzle");
  json.begin_object();
  const bool existe = PuzzleExiste();
  json.field("exists", existe);
  json.field("rows", NumFilas);
  json.field("columns", NumColumnas);
  Par(json, "cell", TamCelda);
  Par(json, "tab", TamPestana);
  Par(json, "tile", TamTile);
  json.field("scale", Escala);
  json.key("die");
  json.begin_object();
  json.field("rows", TroquelFilas);
  json.field("columns", TroquelColumnas);
  json.field("id", static_cast<std::int64_t>(TroquelId));
  json.end_object();
  char ruta[MAX_PATH] = {};
  json.key("picture");
  // The first call has no buffer and only asks whether there is a name; without one the key is
  // written as null.
  if (ilActual.GetImageFileName(nullptr, 0) > 0 && ilActual.GetImageFileName(ruta, sizeof ruta) > 0) {
    json.value(ruta);
  } else {
    json.null();
  }
  json.field("elapsed", static_cast<std::int64_t>(SegundosJuego));
  json.field("hints", HintsUsados);
  json.field("finished", Terminado);
  json.field("clock_pending", RelojPendiente);
  json.field("paused", Pausado);
  json.field("modified", Modificado);
  if (existe) {
    // What the honour roll would be given now, so that a whole game can be checked from outside.
    int piezas = 0, porcentaje = 0, puntuacion = 0;
    InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
    json.field("percent", porcentaje);
    json.field("score", puntuacion);
  }
  json.key("views");
  json.begin_array();
  for (int v = 0; v < NUMVISTAS; ++v) {
    json.begin_object();
    json.field("start", static_cast<std::int64_t>(VistaInicio[v]));
    json.field("count", static_cast<std::int64_t>(VistaCuenta[v]));
    json.end_object();
  }
  json.end_array();
  json.key("pieces");
  json.begin_array();
  if (existe) {
    // View and list position of every piece, from the lists.
    const DWORD n = NumPiezas();
    // These arrays are overwritten, so nothing may expect their contents to survive a dump. They
    // are not cleared first: the result relies on every piece being in one of the views.
    DWORD* vista = ListaAux[2].get();
    DWORD* posicion = ListaAux[3].get();
    for (int v = 0; v < NUMVISTAS; ++v) {
      for (DWORD k = 0; k < VistaCuenta[v]; ++k) {
        const DWORD i = PiezaDeVista(v, k);
        if (i < n) {
          // If entry 0 of view 6 is piece 12, then vista[12] becomes 6 and posicion[12] becomes 0.
          vista[i] = static_cast<DWORD>(v);
          posicion[i] = k;
        }
      }
    }
    for (DWORD i = 0; i < n; ++i) {
      const Pieza& p = Piezas[i];
      json.begin_object();
      json.field("view", static_cast<std::int64_t>(vista[i]));
      json.field("pos", static_cast<std::int64_t>(posicion[i]));
      json.field("group", static_cast<std::int64_t>(p.Grupo));
      // The stored flag is reversed: zero means selected.
      json.field("selected", p.Seleccion == 0);
      json.field("x", static_cast<int>(p.Pos.x));
      json.field("y", static_cast<int>(p.Pos.y));
      json.end_object();
    }
  }
  json.end_array();
  json.end_object();
}

}  // namespace

void InstalarDumpPuzzle() { plat::automation::add_dump_provider(EscribirPuzzle); }
