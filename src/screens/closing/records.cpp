#include "screens/closing/records.h"

#include <cstring>

#include "util/app_path.h"
#include "util/file_io.h"
#include "win32/kernel.h"

namespace {

constexpr const char* ARCHIVO = "Records.zrr";
constexpr const char* APARTADO = "Records.zrr.bad";
constexpr const char* CERROJO = "Records.lck";

// Held from the read to the rename of a change; an unlockable folder changes the list unguarded.
class Cerrojo {
 public:
  Cerrojo()
      : m_h(CreateFile(AppPath + CERROJO, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (m_h != INVALID_HANDLE_VALUE) LockFileEx(m_h, LOCKFILE_EXCLUSIVE_LOCK, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &m_ov);
  }
  ~Cerrojo() {
    if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
  }
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;

 private:
  HANDLE m_h;
  OVERLAPPED m_ov{};
};

enum class Lectura { Leido, NoExiste, Inservible };

Lectura Leer(CabeceraRecords* cabecera, Record* records) {
  const String ruta = AppPath + ARCHIVO;
  if (GetFileAttributes(ruta) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
    return Lectura::NoExiste;
  HANDLE archivo = CreateFile(ruta, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (archivo == INVALID_HANDLE_VALUE) return Lectura::Inservible;
  const bool leido = ReadExact(archivo, cabecera, sizeof *cabecera) && cabecera->Cuenta == NUM_RECORDS &&
                     ReadExact(archivo, records, sizeof(Record) * NUM_RECORDS);
  CloseHandle(archivo);
  if (!leido) return Lectura::Inservible;
  // A name without its terminator would run into the score.
  for (int i = 0; i < NUM_RECORDS; ++i) records[i].Nombre[MAX_NOMBRE_RECORD] = '\0';
  return Lectura::Leido;
}

}  // namespace

void RecordsPorDefecto(CabeceraRecords* cabecera, Record* records) {
  std::memset(cabecera, 0, sizeof *cabecera);
  std::memcpy(cabecera->Marca, "ZrRecords", sizeof cabecera->Marca);
  cabecera->Cuenta = NUM_RECORDS;
  for (int i = 0; i < NUM_RECORDS; ++i) {
    std::memset(records[i].Nombre, '-', MAX_NOMBRE_RECORD);
    records[i].Nombre[MAX_NOMBRE_RECORD] = '\0';
    records[i].Puntos = 0;
  }
}

bool LeerRecords(CabeceraRecords* cabecera, Record* records) {
  if (Leer(cabecera, records) == Lectura::Leido) return true;
  RecordsPorDefecto(cabecera, records);
  return false;
}

void CargarRecords(CabeceraRecords* cabecera, Record* records) {
  const Lectura lectura = Leer(cabecera, records);
  if (lectura == Lectura::Leido) return;
  // A damaged or foreign file may still matter to the player: set aside, never deleted.
  if (lectura == Lectura::Inservible) MoveFileEx(AppPath + ARCHIVO, AppPath + APARTADO, MOVEFILE_REPLACE_EXISTING);
  RecordsPorDefecto(cabecera, records);
}

bool GuardarRecords(const CabeceraRecords& cabecera, const Record* records) {
  BYTE datos[sizeof cabecera + sizeof(Record) * NUM_RECORDS];
  std::memcpy(datos, &cabecera, sizeof cabecera);
  std::memcpy(datos + sizeof cabecera, records, sizeof(Record) * NUM_RECORDS);
  return WriteWholeFile(AppPath + ARCHIVO, datos, sizeof datos);
}

bool InsertarRecord(const char* nombre, LONG puntos, Record* records) {
  Cerrojo cerrojo;
  CabeceraRecords cabecera;
  CargarRecords(&cabecera, records);
  const int posicion = PosicionRecord(records, puntos);
  if (posicion >= NUM_RECORDS) return true;
  for (int i = NUM_RECORDS - 1; i > posicion; --i) records[i] = records[i - 1];
  Record& nuevo = records[posicion];
  std::memset(nuevo.Nombre, 0, sizeof nuevo.Nombre);
  std::strncpy(nuevo.Nombre, nombre, MAX_NOMBRE_RECORD);
  nuevo.Puntos = puntos;
  return GuardarRecords(cabecera, records);
}

void BorrarRecords() { DeleteFile(AppPath + ARCHIVO); }

int PosicionRecord(const Record* records, LONG puntos) {
  int posicion = NUM_RECORDS;
  while (posicion > 0 && puntos > records[posicion - 1].Puntos) --posicion;
  return posicion;
}
