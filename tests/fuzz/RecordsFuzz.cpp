// The honour roll's file reader on arbitrary files: a file of at least 296 bytes whose count is 10
// is read as it stands, every name ending inside its 24 bytes; anything else gives the default list
// and is kept aside whole under another name, never lost.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSandbox.h"
#include "screens/closing/records.h"
#include "util/app_path.h"
#include "win32/kernel.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::string contents(const char* name) {
  HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<none>";
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  static const bool ready = (InitAppPath(nullptr), true);
  (void)ready;
  DeleteFile("C:\\VELMORA\\Records.zrr.bad");
  fuzz_input_file("Records.zrr", data, size);
  CabeceraRecords cabecera;
  Record records[NUM_RECORDS];
  CargarRecords(&cabecera, records);

  std::uint32_t cuenta = 0;
  if (size >= 16) std::memcpy(&cuenta, data + 12, 4);
  if (size >= 296 && cuenta == NUM_RECORDS) {
    check(std::memcmp(&cabecera, data, 16) == 0);
    for (int i = 0; i < NUM_RECORDS; ++i) {
      const std::uint8_t* entrada = data + 16 + 28 * i;
      check(std::strlen(records[i].Nombre) <= MAX_NOMBRE_RECORD);
      check(std::strncmp(records[i].Nombre, reinterpret_cast<const char*>(entrada), MAX_NOMBRE_RECORD) == 0);
      check(std::memcmp(&records[i].Puntos, entrada + 24, 4) == 0);
    }
    check(contents("C:\\VELMORA\\Records.zrr.bad") == "<none>");
    return 0;
  }
  check(cabecera.Cuenta == NUM_RECORDS);
  for (const Record& record : records) {
    check(std::strcmp(record.Nombre, "-----------------------") == 0 && record.Puntos == 0);
  }
  check(contents("C:\\VELMORA\\Records.zrr") == "<none>");
  check(contents("C:\\VELMORA\\Records.zrr.bad") == std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
