// Records.zrr on its own: the defaults, what becomes of a file that cannot be used, the place a
// score takes, writing and clearing, and new entries from two copies of the game at once.

#include "screens/closing/records.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel/Folders.h"
#include "util/app_path.h"

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list of ten scores, names "P0" ... "P9".
void Lista(Record* records, std::initializer_list<LONG> puntos) {
  int i = 0;
  for (LONG p : puntos) {
    std::memset(&records[i], 0, sizeof records[i]);
    std::snprintf(records[i].Nombre, sizeof records[i].Nombre, "P%d", i);
    records[i].Puntos = p;
    ++i;
  }
}

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora_records_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    fs::create_directories(m_root / "program");
    plat::set_folders({(m_root / "program").string(), (m_root / "config").string(), (m_root / "data").string()});
    InitAppPath(nullptr);
  }
  void TearDown() override {
    plat::set_folders(plat::default_folders());
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  fs::path Archivo() const { return m_root / "program" / "Records.zrr"; }
  fs::path Apartado() const { return m_root / "program" / "Records.zrr.bad"; }
  void Escribir(const std::string& bytes) const { std::ofstream(Archivo(), std::ios::binary) << bytes; }
  static void EsperaDefectos(const Record* records) {
    for (int i = 0; i < NUM_RECORDS; ++i) {
      EXPECT_STREQ(records[i].Nombre, "-----------------------") << i;
      EXPECT_EQ(records[i].Puntos, 0) << i;
    }
  }

  fs::path m_root;
  CabeceraRecords m_cabecera{};
  Record m_records[NUM_RECORDS]{};
};

TEST_F(RecordsTest, WithoutAFileTheDefaultsStandAndNothingIsWritten) {
  CargarRecords(&m_cabecera, m_records);
  EsperaDefectos(m_records);
  EXPECT_EQ(std::string(m_cabecera.Marca, 9), "ZrRecords");
  EXPECT_EQ(m_cabecera.Cuenta, 10u);
  EXPECT_FALSE(fs::exists(Archivo()));
  EXPECT_FALSE(fs::exists(Apartado()));
}

TEST_F(RecordsTest, AFileThatCannotBeUsedIsKeptAsideNotDeleted) {
  Record buenos[NUM_RECORDS];
  Lista(buenos, {9, 8, 7, 6, 5, 4, 3, 2, 1, 1});
  std::string entero(16 + 280, '\0');
  std::memcpy(entero.data(), "ZrRecords\1\2\3\x0A\0\0\0", 16);
  std::memcpy(entero.data() + 16, buenos, 280);
  std::string nueve = entero;
  nueve[12] = 9;
  const std::pair<const char*, std::string> casos[] = {
      {"count 9", nueve},
      {"cut inside the entries", entero.substr(0, 200)},
      {"only part of the header", entero.substr(0, 10)},
      {"empty", ""},
  };
  for (const auto& [que, bytes] : casos) {
    SCOPED_TRACE(que);
    fs::remove(Apartado());
    Escribir(bytes);
    CargarRecords(&m_cabecera, m_records);
    EsperaDefectos(m_records);
    EXPECT_FALSE(fs::exists(Archivo()));
    EXPECT_EQ(Leer(Apartado()), bytes);
  }
  // A whole file is read as it stands, its unused header bytes included.
  Escribir(entero);
  CargarRecords(&m_cabecera, m_records);
  EXPECT_EQ(std::memcmp(&m_cabecera, entero.data(), 16), 0);
  EXPECT_STREQ(m_records[0].Nombre, "P0");
  EXPECT_EQ(m_records[9].Puntos, 1);
  EXPECT_TRUE(fs::exists(Archivo()));
}

TEST_F(RecordsTest, AScoreMustBeatAnEntryToPassIt) {
  Lista(m_records, {900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  const std::pair<LONG, int> casos[] = {
      {50, NUM_RECORDS},  // as much as the 10th: no place
      {51, 9},            // one point more: the 10th place
      {900, 1},           // as much as the first: below it
      {901, 0},
      {-5, NUM_RECORDS},
  };
  for (const auto& [puntos, posicion] : casos) EXPECT_EQ(PosicionRecord(m_records, puntos), posicion) << puntos;
  RecordsPorDefecto(&m_cabecera, m_records);
  EXPECT_EQ(PosicionRecord(m_records, 0), NUM_RECORDS) << "a score of 0 never enters";
  EXPECT_EQ(PosicionRecord(m_records, 1), 0);
}

TEST_F(RecordsTest, WrittenWholeAndClearedByRemovingTheFile) {
  RecordsPorDefecto(&m_cabecera, m_records);
  std::strcpy(m_records[0].Nombre, "Ana");
  m_records[0].Puntos = 36000;
  ASSERT_TRUE(GuardarRecords(m_cabecera, m_records));
  const std::string escrito = Leer(Archivo());
  ASSERT_EQ(escrito.size(), 296u);
  EXPECT_EQ(escrito.substr(0, 16), std::string("ZrRecords\0\0\0\x0A\0\0\0", 16));
  EXPECT_EQ(escrito.substr(16, 4), "Ana" + std::string(1, '\0'));
  EXPECT_EQ(escrito.substr(40, 4), std::string("\xA0\x8C\0\0", 4));
  EXPECT_EQ(escrito.substr(44, 24), std::string(23, '-') + std::string(1, '\0'));

  BorrarRecords();
  EXPECT_FALSE(fs::exists(Archivo()));
  CargarRecords(&m_cabecera, m_records);
  EsperaDefectos(m_records);
}

// Two copies of the game entering names on one honour roll at the same moment: both keep every
// entry, each in the place its score takes in the list as it then stands.
TEST_F(RecordsTest, TwoCopiesEnteringNamesAtOnceKeepEveryEntry) {
  constexpr int POR_COPIA = 5;
  pid_t hijos[2] = {};
  for (int copia = 0; copia < 2; ++copia) {
    hijos[copia] = ::fork();
    if (hijos[copia] != 0) continue;
    bool todo = true;
    for (int i = 0; i < POR_COPIA; ++i) {
      char nombre[MAX_NOMBRE_RECORD + 1];
      std::snprintf(nombre, sizeof nombre, "copy %d entry %d", copia, i);
      Record lista[NUM_RECORDS];
      todo = InsertarRecord(nombre, 100 * (copia + 2 * i + 1), lista) && todo;
    }
    ::_exit(todo ? 0 : 1);
  }
  for (pid_t hijo : hijos) {
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  }
  ASSERT_TRUE(LeerRecords(&m_cabecera, m_records));
  for (int k = 0; k < NUM_RECORDS; ++k) {
    // Scores 1000, 900, ... 100: copy (s / 100 - 1) % 2, entry (s / 100 - 1) / 2.
    const int s = 100 * (NUM_RECORDS - k);
    char esperado[MAX_NOMBRE_RECORD + 1];
    std::snprintf(esperado, sizeof esperado, "copy %d entry %d", (s / 100 - 1) % 2, (s / 100 - 1) / 2);
    EXPECT_EQ(m_records[k].Puntos, s) << k;
    EXPECT_STREQ(m_records[k].Nombre, esperado) << k;
  }
}

TEST_F(RecordsTest, ANewEntryTakesItsPlaceInTheListAsItStandsNow) {
  RecordsPorDefecto(&m_cabecera, m_records);
  Lista(m_records, {900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  ASSERT_TRUE(GuardarRecords(m_cabecera, m_records));
  Record lista[NUM_RECORDS];
  ASSERT_TRUE(InsertarRecord("Ana", 650, lista));
  EXPECT_STREQ(lista[3].Nombre, "Ana");
  EXPECT_EQ(lista[9].Puntos, 100);
  // A score the list has passed meanwhile no longer enters.
  ASSERT_TRUE(InsertarRecord("Bea", 60, lista));
  EXPECT_EQ(lista[9].Puntos, 100);
  ASSERT_TRUE(LeerRecords(&m_cabecera, m_records));
  EXPECT_STREQ(m_records[3].Nombre, "Ana");
  EXPECT_EQ(m_records[9].Puntos, 100);
}

}  // namespace
