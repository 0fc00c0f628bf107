// The wallpaper question's answer on the real program: the finished picture fitted to the screen as
// Velmora.bmp in the Windows folder, the desktop told ("none", then the file) only once the file is
// whole, and in every case the honour roll's check.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/globals.h"
#include "ClosingFixture.h"
#include "kernel/DebugOutput.h"
#include "kernel/RegistryStore.h"
#include "puzzle/puzzle_state.h"
#include "screens/closing/wallpaper.h"
#include "TestImages.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* ESCRITORIO = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

std::string Leer(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "<none>";
}

std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

std::string Tile() {
  auto valor = plat::RegistryStore::instance().value(ESCRITORIO, "TileWallpaper");
  return valor ? valor->data : "<none>";
}

// Root writes through any permission: while one lives, this process has an ordinary player's rights
// over files (CAP_DAC_OVERRIDE and CAP_FOWNER leave its effective set, and come back afterwards).
class SinPrivilegios {
 public:
  SinPrivilegios() {
    m_cabecera = {_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capget, &m_cabecera, m_antes);
    __user_cap_data_struct ahora[2];
    std::memcpy(ahora, m_antes, sizeof ahora);
    ahora[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    ::syscall(SYS_capset, &m_cabecera, ahora);
  }
  ~SinPrivilegios() { ::syscall(SYS_capset, &m_cabecera, m_antes); }

 private:
  __user_cap_header_struct m_cabecera;
  __user_cap_data_struct m_antes[2] = {};
};

struct Imagen {
  const char* nombre;
  int ancho, alto, bits;
};

struct Pantalla {
  int ancho, alto;
  // The fitted sizes of the three pictures below.
  POINT esperado[3];
};

constexpr Imagen IMAGENES[3] = {{"wide", 640, 480, 8}, {"band", 900, 300, 24}, {"tall", 480, 640, 8}};

class WallpaperTableTest : public ClosingTest, public ::testing::WithParamInterface<Pantalla> {};

TEST_P(WallpaperTableTest, ThePictureIsFittedToTheScreenAndWrittenWhole) {
  const Pantalla pantalla = GetParam();
  std::vector<Paso> pasos{[&] { Aislar(); }};
  for (int k = 0; k < 3; ++k) {
    pasos.push_back([&, k] {
      const Imagen& imagen = IMAGENES[k];
      SCOPED_TRACE(imagen.nombre);
      HIMAGE bloque = test_support::MakeImage(
          imagen.ancho, imagen.alto, imagen.bits, imagen.bits == 8 ? 256 : 0, test_support::PaletteColor,
          [&](int x, int y) -> std::uint32_t {
            return imagen.bits == 8 ? static_cast<std::uint32_t>((x / 7 + y / 5) % 256)
                                    : static_cast<std::uint32_t>(x * 1000 + y * 7);
          });
      const std::vector<std::uint8_t> bmp = test_support::BmpFile(bloque);
      GlobalFree(bloque);
      const fs::path ruta = fs::path(Carpeta()) / (std::string(imagen.nombre) + ".bmp");
      std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
      std::string windows = "Z:" + ruta.string();
      for (char& c : windows) c = c == '/' ? '\\' : c;
      ASSERT_TRUE(ilActual.OpenImageFile(windows.c_str()));
      const std::size_t antes = hb().wallpaper_requests().size();

      ContestarFondo(true);

      const std::string archivo = Leer(Windows() / "Velmora.bmp");
      ASSERT_GT(archivo.size(), 54u);
      const POINT tam = pantalla.esperado[k];
      const std::uint32_t colores = imagen.bits == 8 ? 256 : 0;
      const std::uint32_t fila = (static_cast<std::uint32_t>(tam.x) * imagen.bits / 8 + 3) & ~3u;
      EXPECT_EQ(archivo.substr(0, 2), "BM");
      EXPECT_EQ(U32(archivo, 2), archivo.size());
      EXPECT_EQ(U32(archivo, 10), 54 + 4 * colores);
      EXPECT_EQ(static_cast<LONG>(U32(archivo, 18)), tam.x);
      EXPECT_EQ(static_cast<LONG>(U32(archivo, 22)), tam.y);
      EXPECT_EQ(U32(archivo, 34), 0u) << "biSizeImage";
      EXPECT_EQ(archivo.size(), 54 + 4 * colores + fila * static_cast<std::uint32_t>(tam.y));
      // The colour table and the rows, as the picture reader resamples them.
      std::vector<BYTE> info(1064);
      ASSERT_TRUE(ilActual.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(info.data())));
      EXPECT_EQ(archivo.compare(54, 4 * colores, reinterpret_cast<const char*>(info.data() + 40), 4 * colores), 0);
      std::string filas(fila * static_cast<std::uint32_t>(tam.y), '\0');
      ASSERT_TRUE(ilActual.GetDibFromFile(tam.x, tam.y, filas.data()));
      EXPECT_TRUE(archivo.compare(54 + 4 * colores, std::string::npos, filas) == 0) << "pixel rows differ";

      // Then the desktop: none, then the file, not tiled.
      const std::string posix = (Windows() / "Velmora.bmp").string();
      ASSERT_EQ(hb().wallpaper_requests().size(), antes + 2);
      EXPECT_EQ(hb().wallpaper_requests()[antes], (plat::WallpaperRequest{"", false}));
      EXPECT_EQ(hb().wallpaper_requests()[antes + 1], (plat::WallpaperRequest{posix, false}));
      EXPECT_EQ(Tile(), std::string("0\0", 2));
      char puesto[MAX_PATH] = {};
      SystemParametersInfo(SPI_GETDESKWALLPAPER, sizeof puesto, puesto, 0);
      EXPECT_STREQ(puesto, "C:\\WINDOWS\\Velmora.bmp");
      EXPECT_FALSE(fs::exists(Windows() / "~saving.tmp"));
    });
  }
  Ejecutar(pantalla.ancho, pantalla.alto, 32, std::move(pasos));
}

INSTANTIATE_TEST_SUITE_P(Screens, WallpaperTableTest,
                         ::testing::Values(Pantalla{800, 600, {{800, 600}, {800, 266}, {450, 600}}},
                                           Pantalla{1024, 768, {{1024, 768}, {1024, 341}, {576, 768}}},
                                           Pantalla{1280, 1024, {{1280, 960}, {1280, 426}, {768, 1024}}}),
                         [](const auto& info) {
                           return std::to_string(info.param.ancho) + "x" + std::to_string(info.param.alto);
                         });

class WallpaperTest : public ClosingTest {
 protected:
  // A finished puzzle with a score for the empty honour roll, then the answer.
  static void Contestar(bool si) {
    Terminar(0, true);
    ContestarFondo(si);
  }
};

TEST_F(WallpaperTest, NoWritesNothingAndTheHonourRollIsStillChecked) {
  Ejecutar({[&] {
    Aislar();
    Contestar(false);
    EXPECT_FALSE(fs::exists(Windows() / "Velmora.bmp"));
    EXPECT_TRUE(hb().wallpaper_requests().empty());
    EXPECT_EQ(Tile(), "<none>");
    EXPECT_NE(Ventana("CWNDHONOR"), nullptr);
    EXPECT_NE(Ventana("CWNDMENSAJE"), nullptr) << "the name is asked for";
  }});
}

TEST_F(WallpaperTest, AFolderThatCannotBeWrittenChangesNoSetting) {
  Ejecutar({[&] {
    Aislar();
    fs::create_directories(Windows());
    fs::permissions(Windows(), fs::perms::owner_read | fs::perms::owner_exec);
    plat::clear_debug_output_log();
    {
      SinPrivilegios usuario;
      Contestar(true);
    }
    fs::permissions(Windows(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(Windows() / "Velmora.bmp"));
    EXPECT_TRUE(hb().wallpaper_requests().empty()) << "the desktop was told nothing";
    EXPECT_EQ(Tile(), "<none>");
    EXPECT_NE(plat::debug_output_log().find("no se pudo escribir el fondo de escritorio"), std::string::npos);
    EXPECT_NE(Ventana("CWNDMENSAJE"), nullptr) << "the honour roll is checked all the same";
  }});
}

TEST_F(WallpaperTest, AReadOnlyOldCopyIsReplaced) {
  Ejecutar({[&] {
    Aislar();
    fs::create_directories(Windows());
    std::ofstream(Windows() / "Velmora.bmp") << "old";
    ASSERT_TRUE(SetFileAttributes("C:\\WINDOWS\\Velmora.bmp", FILE_ATTRIBUTE_READONLY));
    Contestar(true);
    const std::string archivo = Leer(Windows() / "Velmora.bmp");
    EXPECT_EQ(archivo.substr(0, 2), "BM");
    EXPECT_EQ(U32(archivo, 2), archivo.size());
    EXPECT_EQ(hb().wallpaper_requests().size(), 2u);
  }});
}

}  // namespace
}  // namespace app_test
