#include "screens/closing/closing_dump.h"

#include "plat/automation.h"
#include "screens/closing/records.h"
#include "screens/closing/wallpaper.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

using plat::automation::JsonWriter;

void EscribirHonor(JsonWriter& json) {
  CabeceraRecords cabecera;
  Record records[NUM_RECORDS];
  LeerRecords(&cabecera, records);
  json.key("honour");
  json.begin_array();
  for (const Record& record : records) {
    json.begin_object();
    json.field("name", record.Nombre);
    json.field("score", static_cast<std::int64_t>(record.Puntos));
    json.end_object();
  }
  json.end_array();
}

void EscribirFondo(JsonWriter& json) {
  char archivo[MAX_PATH] = {};
  const bool nombrado = RutaFondo(archivo, sizeof archivo);
  char puesto[MAX_PATH] = {};
  SystemParametersInfo(SPI_GETDESKWALLPAPER, MAX_PATH, puesto, 0);
  json.key("wallpaper");
  json.begin_object();
  json.key("file");
  if (nombrado && GetFileAttributes(archivo) != INVALID_FILE_ATTRIBUTES) json.value(archivo);
  else json.null();
  json.field("set", puesto);
  json.end_object();
}

void EscribirCierre(JsonWriter& json) {
  EscribirHonor(json);
  EscribirFondo(json);
}

}  // namespace

void InstalarDumpCierre() { plat::automation::add_dump_provider(EscribirCierre); }
