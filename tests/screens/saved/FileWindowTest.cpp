// The saved-puzzle window on the real program: the spin with six files, the labels, save mode's name
// box (a cell gives its name, swallowed characters, Enter saves), deleting down to no file, the clock
// standing still, opening during a game, a refused file, Ctrl+O, and the game kept on quitting and
// offered at the next start.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "kernel/PathMapper.h"
#include "puzzle/guardar.h"
#include "puzzle/puzzle.h"
#include "screens/saved/file_window.h"
#include "screens/saved/resume_game.h"
#include "screens/table/tool_bar.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// The window's client area starts at (147, 145) on 800 x 600: 505 x 310 centred, a 3-pixel frame.
constexpr POINT CLIENTE{147, 145};
POINT EnVentana(int x, int y) { return POINT{CLIENTE.x + x, CLIENTE.y + y}; }
POINT CentroCelda(int i) { return EnVentana(6 + 111 * i + 54, 108 + 45); }
const POINT OK = EnVentana(19 + 50, 255 + 20);
const POINT BORRAR = EnVentana(295 + 35, 235 + 35);

std::vector<char> Bytes(const std::string& posix) {
  std::ifstream in(posix, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileWindowTest : public AppTest {
 protected:
  void SetUp() override { ProgramaPrivado(); }

  std::string Guardados() { return Carpeta() + "/program/folder"; }
  std::string Posix(const std::string& nombre) { return Guardados() + "/" + nombre; }

  // A small game on the table, as the new-game window's OK would cut it.
  static void NuevaPartida() {
    ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp"));
    NumFilas = 2;
    NumColumnas = 3;
    Escala = 0.5;
    ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  }
  static void Guardar(const char* nombre) {
    CreateDirectory("C:\\VELMORA\\folder", nullptr);
    ASSERT_TRUE(GuardarPuzzle((std::string("C:\\VELMORA\\folder\\") + nombre).c_str(), true));
  }
  static HWND Celda(int i) { return GetDlgItem(HwndFile, ID_PREV_FILE + i); }
  static bool ConImagen(HWND celda) { return GetWindowLongPtr(celda, 0) != 0; }
  static std::string Etiqueta(int i) {
    std::string e(NombresArchivos[i]);
    return e.substr(0, e.find_last_not_of(' ') + 1);
  }
};

TEST(FileLabels, ElevenCharactersStoppingAtTheFirstDot) {
  struct Caso {
    const char* nombre;
    const char* etiqueta;
  };
  for (const Caso& c : {Caso{"longname12345.vpf", "longname123"}, Caso{"a.b.vpf", "a"}, Caso{".x.vpf", ".x"},
                        Caso{"short.vpf", "short"}, Caso{"", ""}}) {
    char etiqueta[TAM_NOMBRE_FILE + 1] = {};
    EtiquetaArchivo(c.nombre, etiqueta);
    EXPECT_STREQ(etiqueta, c.etiqueta) << c.nombre;
  }
}

TEST_F(FileWindowTest, SixFilesGiveASpinFromMinusTwoToZero) {
  Ejecutar({[&] {
              NuevaPartida();
              for (const char* n : {"a.b.vpf", "f2.vpf", "f3.vpf", "f4.vpf", "f5.vpf", "longname12345.vpf"}) Guardar(n);
              ShowFile(true);
            },
            [&] {
              ASSERT_NE(HwndFile, nullptr);
              EXPECT_EQ(Ventana("CWNDFILE"), HwndFile);
              EXPECT_TRUE(ModoCargar);
              EXPECT_EQ(ListaArchivos.GetNumFiles(), 6);
              HWND scroll = Hijo(HwndFile, "CZRSROLL", 0);
              ASSERT_NE(scroll, nullptr);
              EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETMIN, 0, 0), -2);
              EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETMAX, 0, 0), 0);
              EXPECT_EQ(SendMessage(scroll, ZRSCROLL_GETVALUE, 0, 0), 0);
              EXPECT_EQ(PrimerArchivoVisible(), 0);
              EXPECT_EQ(Etiqueta(0), "a");
              EXPECT_EQ(Etiqueta(3), "f4");
              for (int i = 0; i < NUM_PREV_FILE; ++i) EXPECT_TRUE(ConImagen(Celda(i))) << i;
              EXPECT_TRUE(Pausado);
              SendMessage(scroll, ZRSCROLL_SETVALUE, 0, -2);
              SendMessage(HwndFile, WM_ZRMESSAGE, ZRSCROLL_CHANGE, reinterpret_cast<LPARAM>(scroll));
            },
            [&] {
              EXPECT_EQ(PrimerArchivoVisible(), 2);
              EXPECT_EQ(Etiqueta(0), "f3");
              EXPECT_EQ(Etiqueta(3), "longname123");
              SendMessage(HwndFile, WM_CLOSE, 0, 0);
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              EXPECT_FALSE(Pausado);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
            }});
}

TEST_F(FileWindowTest, InSaveModeACellGivesItsNameAndOkOverwritesThatFile) {
  Ejecutar({[&] {
              NuevaPartida();
              Guardar("first.vpf");
              Guardar("second.vpf");
              SegundosJuego = 4242;
              ShowFile(false);
            },
            [&] {
              ASSERT_NE(HwndNombreArchivo(), nullptr);
              EXPECT_EQ(GetFocus(), HwndNombreArchivo());
              EXPECT_EQ(Hijo(HwndFile, "CZRSROLL", 0), nullptr);
              EXPECT_EQ(Etiqueta(2), "");
              EXPECT_FALSE(ConImagen(Celda(2)));
              hb().click(CentroCelda(1).x, CentroCelda(1).y);
            },
            [&] {
              EXPECT_EQ(ArchivoElegido, 1);
              EXPECT_EQ(Texto(HwndNombreArchivo()), "second");
              hb().click(OK.x, OK.y);
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              const std::vector<char> b = Bytes(Posix("second.vpf"));
              ASSERT_GT(b.size(), 472u);
              DWORD segundos = 0;
              std::memcpy(&segundos, b.data() + 468, 4);
              EXPECT_EQ(segundos, 4242u);
              EXPECT_FALSE(Modificado);
            }});
}

TEST_F(FileWindowTest, ADotOrABackslashIsSwallowedAndEnterSaves) {
  Ejecutar({[&] {
              NuevaPartida();
              ShowFile(false);
            },
            [&] { hb().text("my.game\\1"); },
            [&] {
              EXPECT_EQ(Texto(HwndNombreArchivo()), "mygame1");
              hb().key(VK_RETURN, '\r');
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              EXPECT_TRUE(fs::exists(Posix("mygame1.vpf")));
            }});
}

// Blanks around a name are no part of it, and a name of blanks only saves nothing; a folder whose
// name looks like a saved game's is no file to list.
TEST_F(FileWindowTest, BlanksAroundANameAreDroppedAndAFolderIsNotListed) {
  fs::create_directories(Posix("x.vpf"));
  Ejecutar({[&] {
              NuevaPartida();
              ShowFile(false);
            },
            [&] { hb().text("   "); },
            [&] { hb().key(VK_RETURN, '\r'); },
            [&] {
              EXPECT_NE(HwndFile, nullptr) << "a name of blanks is no name";
              EXPECT_EQ(ListaArchivos.GetNumFiles(), 0);
              SetWindowText(HwndNombreArchivo(), "  my game  ");
              hb().key(VK_RETURN, '\r');
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              ShowFile(true);
            },
            [&] {
              char nombre[MAX_PATH] = {};
              ASSERT_EQ(ListaArchivos.GetNumFiles(), 1);
              ListaArchivos.GetFileName(0, false, nombre, sizeof nombre);
              EXPECT_STREQ(nombre, "my game.vpf");
            }});
  EXPECT_TRUE(fs::is_directory(Posix("x.vpf")));
}

// An installed copy: the program folder cannot be written, so a save goes to the player's data
// folder, and the list shows the files of both.
TEST_F(FileWindowTest, AnInstalledCopySavesInTheDataFolderAndListsBoth) {
  fs::create_directories(Guardados());
  Ejecutar({[&] {
              NuevaPartida();
              Guardar("shipped.vpf");
              plat::set_program_folder_read_only_for_testing(true);
              ShowFile(false);
            },
            [&] { hb().text("mine"); },
            [&] { hb().key(VK_RETURN, '\r'); },
            [&] {
              EXPECT_TRUE(fs::exists(Carpeta() + "/data/folder/mine.vpf"));
              EXPECT_FALSE(fs::exists(Posix("mine.vpf")));
              ShowFile(true);
            },
            [&] {
              ASSERT_EQ(ListaArchivos.GetNumFiles(), 2);
              EXPECT_EQ(Etiqueta(0), "mine");
              EXPECT_EQ(Etiqueta(1), "shipped");
              EXPECT_TRUE(ConImagen(Celda(0)));
              EXPECT_TRUE(ConImagen(Celda(1)));
              SendMessage(HwndFile, WM_CLOSE, 0, 0);
              plat::set_program_folder_read_only_for_testing(false);
            }});
  plat::set_program_folder_read_only_for_testing(false);
}

TEST_F(FileWindowTest, DeletingTheLastFileLeavesFourEmptyCellsAndOkDoesNothing) {
  Ejecutar({[&] {
              NuevaPartida();
              Guardar("only.vpf");
              ShowFile(true);
            },
            [&] {
              EXPECT_TRUE(ConImagen(Celda(0)));
              hb().click(BORRAR.x, BORRAR.y);
            },
            [&] {
              // The question of string 40, over the file window, which waits for it.
              HWND pregunta = Ventana("CWNDMENSAJE");
              ASSERT_NE(pregunta, nullptr);
              EXPECT_FALSE(IsWindowEnabled(HwndFile));
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              EXPECT_FALSE(fs::exists(Posix("only.vpf")));
              EXPECT_EQ(ListaArchivos.GetNumFiles(), 0);
              for (int i = 0; i < NUM_PREV_FILE; ++i) {
                EXPECT_FALSE(ConImagen(Celda(i))) << i;
                EXPECT_EQ(Etiqueta(i), "") << i;
              }
              hb().click(OK.x, OK.y);
            },
            [&] {
              EXPECT_NE(HwndFile, nullptr);
              EXPECT_TRUE(PuzzleExiste());
              SendMessage(HwndFile, WM_CLOSE, 0, 0);
            }});
}

TEST_F(FileWindowTest, OpeningDuringAGameAsksAndARefusedFileKeepsTheGame) {
  std::vector<DWORD> lista;
  Ejecutar({[&] {
              NuevaPartida();
              Guardar("good.vpf");
              std::vector<char> b = Bytes(Posix("good.vpf"));
              b[6] = 'X';
              std::ofstream(Posix("bad.vpf"), std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
              lista.assign(ListaVistas.get(), ListaVistas.get() + NumPiezas());
              OfrecerAbrir();
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              ASSERT_NE(HwndFile, nullptr);
              EXPECT_TRUE(PuzzleExiste());
              // "bad" comes first; its cell has no picture but it can be chosen by the list.
              EXPECT_FALSE(ConImagen(Celda(0)));
              EXPECT_TRUE(ConImagen(Celda(1)));
              ArchivoElegido = 0;
              AceptarArchivo();
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              HWND aviso = Ventana("CWNDMENSAJE");
              ASSERT_NE(aviso, nullptr);
              EXPECT_TRUE(PuzzleExiste());
              EXPECT_TRUE(std::equal(lista.begin(), lista.end(), ListaVistas.get()));
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] { EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr); }});
}

TEST_F(FileWindowTest, ControlOOpensTheWindowAndControlSSavesWithoutAGameSaysSo) {
  Ejecutar({[&] {
              plat::post_key(VK_CONTROL, true);
              hb().key('O', 15);
              plat::post_key(VK_CONTROL, false);
            },
            [&] {
              ASSERT_NE(HwndFile, nullptr);
              EXPECT_TRUE(ModoCargar);
              SendMessage(HwndFile, WM_CLOSE, 0, 0);
            },
            [&] {
              plat::post_key(VK_CONTROL, true);
              hb().key('S', 19);
              plat::post_key(VK_CONTROL, false);
            },
            [&] {
              EXPECT_EQ(HwndFile, nullptr);
              EXPECT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              // Without Control the letter is only a letter.
              hb().key('O', 'o');
            },
            [&] { EXPECT_EQ(HwndFile, nullptr); }});
}

TEST_F(FileWindowTest, AnUnfinishedGameIsKeptOnQuittingAndContinuedAtTheNextStart) {
  std::vector<DWORD> lista;
  std::vector<POINT> posiciones;
  const std::string reanudar = Carpeta() + "/data/Continuar.vpf";
  Ejecutar({[&] {
              NuevaPartida();
              Piezas[0].Pos = POINT{123, 45};
              Modificado = true;
              IniciarReloj();
              Esperar(59000);
            },
            [&] {
              // Once a minute while modified: not yet.
              EXPECT_FALSE(fs::exists(reanudar));
              Esperar(2000);
            },
            [&] {
              EXPECT_TRUE(fs::exists(reanudar));
              Piezas[1].Pos = POINT{200, 100};
              lista.assign(ListaVistas.get(), ListaVistas.get() + NumPiezas());
              for (DWORD i = 0; i < NumPiezas(); ++i) posiciones.push_back(Piezas[i].Pos);
            }});
  ASSERT_TRUE(fs::exists(reanudar));
  // The question comes once the main screen is up.
  Ejecutar({[&] { Esperar(100); },
            [&] {
              EXPECT_FALSE(PuzzleExiste());
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              ASSERT_TRUE(PuzzleExiste());
              EXPECT_TRUE(std::equal(lista.begin(), lista.end(), ListaVistas.get()));
              for (DWORD i = 0; i < NumPiezas(); ++i) {
                EXPECT_EQ(Piezas[i].Pos.x, posiciones[i].x) << i;
                EXPECT_EQ(Piezas[i].Pos.y, posiciones[i].y) << i;
              }
              EXPECT_TRUE(Modificado);
              // Saved under a name, the game needs no resume file any more.
              Guardar("named.vpf");
            }});
  EXPECT_FALSE(fs::exists(reanudar));
  // A start without one asks nothing.
  Ejecutar({[&] { Esperar(200); }, [&] { EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr); }});
}

// While another copy of the game runs (it holds the resume file's lock), this one neither offers,
// replaces nor forgets that copy's resume file: it keeps its own game among the saved games.
TEST_F(FileWindowTest, ASecondCopyLeavesTheResumeFileAloneAndKeepsItsGameAmongTheSavedOnes) {
  const std::string reanudar = Carpeta() + "/data/Continuar.vpf";
  Ejecutar({[&] {
              NuevaPartida();
              Modificado = true;
            }});
  ASSERT_TRUE(fs::exists(reanudar));
  const std::vector<char> primera = Bytes(reanudar);
  const int otra_copia = ::open((Carpeta() + "/data/Continuar.lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(otra_copia, LOCK_EX), 0);
  std::vector<POINT> posiciones;
  Ejecutar({[&] { Esperar(200); },
            [&] {
              EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr) << "the other copy's game is not offered here";
              NuevaPartida();
              Piezas[0].Pos = POINT{321, 54};
              for (DWORD i = 0; i < NumPiezas(); ++i) posiciones.push_back(Piezas[i].Pos);
              Modificado = true;
            }});
  EXPECT_EQ(Bytes(reanudar), primera);
  ASSERT_TRUE(fs::exists(Posix("Continuar 1.vpf")));
  // A third copy takes another name; this one's game opens from the file window.
  Ejecutar({[&] { Esperar(200); },
            [&] {
              NuevaPartida();
              Modificado = true;
            }});
  EXPECT_TRUE(fs::exists(Posix("Continuar 2.vpf")));
  EXPECT_EQ(Bytes(reanudar), primera);
  ::close(otra_copia);
  Ejecutar({[&] {
              bool mas = false;
              ASSERT_TRUE(AbrirPuzzle("C:\\VELMORA\\folder\\Continuar 1.vpf", &mas));
              for (DWORD i = 0; i < NumPiezas(); ++i) EXPECT_EQ(Piezas[i].Pos.x, posiciones[i].x) << i;
              Esperar(200);
            },
            [&] {
              // The copy holding the lock again: its own file is offered at the next start.
              EXPECT_NE(Ventana("CWNDMENSAJE"), nullptr);
            }});
}

TEST_F(FileWindowTest, DecliningToContinueForgetsTheGame) {
  const std::string reanudar = Carpeta() + "/data/Continuar.vpf";
  Ejecutar({[&] {
              NuevaPartida();
              Modificado = true;
            }});
  ASSERT_TRUE(fs::exists(reanudar));
  Ejecutar({[&] { Esperar(100); },
            [&] {
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().key(VK_ESCAPE, 27);
              Esperar(100);
            },
            [&] {
              EXPECT_FALSE(PuzzleExiste());
              EXPECT_FALSE(fs::exists(reanudar));
            }});
}

// The table of 1024 x 768 is 947 x 640: the preview is 104 x 70, rows of 208 bytes.
TEST_F(FileWindowTest, ASaveOn1024x768HasA104x70Preview) {
  Ejecutar(1024, 768, 32, {[&] {
             NuevaPartida();
             Guardar("wide.vpf");
           }});
  const std::vector<char> b = Bytes(Posix("wide.vpf"));
  ASSERT_GT(b.size(), 488u);
  std::int32_t ancho = 0, alto = 0, distancia = 0;
  std::memcpy(&distancia, b.data() + 476, 4);
  std::memcpy(&ancho, b.data() + 480, 4);
  std::memcpy(&alto, b.data() + 484, 4);
  EXPECT_EQ(ancho, 104);
  EXPECT_EQ(alto, 70);
  EXPECT_EQ(b.size(), 488u + static_cast<std::size_t>(distancia) + 70 * 208);
}

}  // namespace
}  // namespace app_test
