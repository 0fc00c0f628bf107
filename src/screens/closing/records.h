#pragma once
// Records.zrr, the honour roll's file in the program folder, 296 bytes little-endian: the header
// ("ZrRecords", three unused bytes, the entry count, always 10) and ten entries of a 24-byte name
// and a score, best first. A file that cannot be read whole, or holds another count, gives the
// default list (23 dashes and 0, ten times) and is kept aside as Records.zrr.bad rather than lost;
// the file is written whole or not at all. Records.lck beside it is the lock that serialises the
// copies of the game changing the list.

#include "win32/types.h"

constexpr int NUM_RECORDS = 10;
constexpr int MAX_NOMBRE_RECORD = 23;

struct CabeceraRecords {
  char Marca[9];  // "ZrRecords", not compared when reading
  BYTE Libre[3];
  DWORD Cuenta;
};
struct Record {
  char Nombre[MAX_NOMBRE_RECORD + 1];  // NUL-terminated, Windows-1252
  LONG Puntos;
};
static_assert(sizeof(CabeceraRecords) == 16 && sizeof(Record) == 28);

void RecordsPorDefecto(CabeceraRecords* cabecera, Record* records);
// Never fails: the defaults when the file is missing or cannot be used, which is then kept aside.
void CargarRecords(CabeceraRecords* cabecera, Record* records);
// The same reading without touching the file: false, and the defaults, when it cannot be used.
bool LeerRecords(CabeceraRecords* cabecera, Record* records);
// The header as it was read and the ten entries; false when the file could not be replaced.
bool GuardarRecords(const CabeceraRecords& cabecera, const Record* records);
// A new entry: under the honour roll's lock, the file as it stands, the entry in the place its score
// takes there (none when it no longer beats an entry), the file written again; `records` gets the
// list as it then stands. Two copies of the game entering names at once both keep theirs. False when
// the file could not be replaced.
bool InsertarRecord(const char* nombre, LONG puntos, Record* records);
// Clearing the list: the file is removed, and the defaults stand until the next entry.
void BorrarRecords();

// The place 0..9 a score takes among `records`, or NUM_RECORDS for none: it must beat an entry to
// pass it, so ties go below and a score of 0 never enters a list of zeros.
int PosicionRecord(const Record* records, LONG puntos);
