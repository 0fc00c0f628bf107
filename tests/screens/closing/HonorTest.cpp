// The honour roll on the real program: opened from the tool bar, laid out on the screen, and after
// a finished puzzle asking for the name of a score that earns a place.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/globals.h"
#include "ClosingFixture.h"
#include "controls/zr_objects.h"
#include "puzzle/reloj.h"
#include "screens/closing/honor_window.h"
#include "screens/closing/records.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* GUIONES = "-----------------------";

class HonorTest : public ClosingTest {
 protected:
  fs::path Archivo() { return Datos() / "Records.zrr"; }
  std::string Bytes() {
    std::ifstream in(Archivo(), std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "<none>";
  }
  // A file of ten entries "P0" ... "P9" (or all of this name) with these scores.
  void Escribir(const std::vector<LONG>& puntos, const std::string& nombre = "") {
    CabeceraRecords cabecera;
    Record records[NUM_RECORDS];
    RecordsPorDefecto(&cabecera, records);
    for (int i = 0; i < NUM_RECORDS; ++i) {
      if (nombre.empty())
        std::snprintf(records[i].Nombre, sizeof records[i].Nombre, "P%d", i);
      else
        std::snprintf(records[i].Nombre, sizeof records[i].Nombre, "%s", nombre.c_str());
      records[i].Puntos = puntos[static_cast<std::size_t>(i)];
    }
    fs::create_directories(Archivo().parent_path());
    std::ofstream out(Archivo(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&cabecera), sizeof cabecera);
    out.write(reinterpret_cast<const char*>(records), sizeof records);
  }
  // The entries of the file, "name:score" each.
  std::vector<std::string> Filas() {
    const std::string b = Bytes();
    std::vector<std::string> filas;
    for (int i = 0; b.size() == 296 && i < NUM_RECORDS; ++i) {
      Record r;
      std::memcpy(&r, b.data() + 16 + 28 * i, sizeof r);
      filas.push_back(std::string(r.Nombre) + ":" + std::to_string(r.Puntos));
    }
    return filas;
  }
  static std::string TextoDe(HWND control) {
    char texto[64] = {};
    SendMessage(control, ZRTXT_GETTEXT, sizeof texto, reinterpret_cast<LPARAM>(texto));
    return texto;
  }
  // Row i of the open honour roll: "rank name score".
  static std::string Fila(int i) {
    HWND honor = Ventana("CWNDHONOR");
    return TextoDe(Hijo(honor, "CZRTXT", 3 * i)) + " " + TextoDe(Hijo(honor, "CZRTXT", 3 * i + 1)) + " " +
           TextoDe(Hijo(honor, "CZRTXT", 3 * i + 2));
  }
};

TEST_F(HonorTest, TheToolBarOpensTheListOverTheWholeScreenAt1024x768) {
  // The tools panel's fourth button, at 4 units of (768 - 78) * 0.2 below the panel's top, less 35.
  const POINT boton{35, 78 + 4 * 138 - 35 + 35};
  Ejecutar(1024, 768, 32,
           {[&] {
              Aislar();
              hb().move(10, 300);
            },
            [&] {
              hb().move(boton.x, boton.y);
              Esperar(700);
            },
            [&] { hb().click(boton.x, boton.y); },
            [&] {
              HWND honor = Ventana("CWNDHONOR");
              ASSERT_NE(honor, nullptr);
              EXPECT_EQ(GetWindow(honor, GW_OWNER), HwndPrincipal);
              EXPECT_FALSE(IsWindowEnabled(HwndPrincipal));
              const RECT r = Rect(honor);
              EXPECT_EQ(r.left, 0);
              EXPECT_EQ(r.top, 0);
              EXPECT_EQ(r.right, 1024);
              EXPECT_EQ(r.bottom, 768);
              // The table starts at (192, 144): ranks end 8 pixels left of the names at 252,
              // scores at 612.
              for (int i = 0; i < NUM_RECORDS; ++i) {
                for (int k = 0; k < 3; ++k) {
                  SCOPED_TRACE(testing::Message() << "row " << i << " column " << k);
                  const RECT t = Rect(Hijo(honor, "CZRTXT", 3 * i + k));
                  if (k == 0)
                    EXPECT_EQ(t.right, 244);
                  else
                    EXPECT_EQ(t.left, k == 1 ? 252 : 612);
                  EXPECT_EQ(t.top, 207 + 30 * i);
                }
                EXPECT_EQ(Fila(i), std::to_string(i + 1) + " " + GUIONES + " 0");
              }
              const RECT borrar = Rect(Hijo(honor, "CZRANIM", 0));
              const RECT cerrar = Rect(Hijo(honor, "CZRANIM", 1));
              EXPECT_EQ(borrar.left, 759);
              EXPECT_EQ(borrar.top, 641);
              EXPECT_EQ(cerrar.left, 884);
              EXPECT_EQ(cerrar.top, 641);
              EXPECT_EQ(Bytes(), "<none>") << "looking at the list writes nothing";
              hb().move(884 + 35, 641 + 35);
              Esperar(700);
            },
            [&] { hb().click(884 + 35, 641 + 35); },
            [&] {
              Esperar(100);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDHONOR"), nullptr);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
              EXPECT_EQ(Bytes(), "<none>");
            }});
}

struct Caso {
  const char* que;
  bool por_el_jugador;
  std::vector<LONG> lista;  // empty: no file
  const char* respuesta;    // typed, then Enter; null: Escape
  bool pregunta;            // the honour roll opens and asks
  std::vector<std::string> despues;  // the file's rows afterwards; empty: as before
};

// The finished puzzle scores S = 36000.
constexpr LONG S = 36000;

TEST_F(HonorTest, AScoreThatEarnsAPlaceAsksForTheNameAndEntersTheList) {
  const std::vector<LONG> decimo_igual{S + 9, S + 8, S + 7, S + 6, S + 5, S + 4, S + 3, S + 2, S + 1, S};
  std::vector<LONG> decimo_menos = decimo_igual;
  decimo_menos[9] = S - 1;
  const std::vector<LONG> primero_igual{S, S - 1, S - 2, S - 3, S - 4, S - 5, S - 6, S - 7, S - 8, S - 9};
  const std::vector<LONG> menores(10, S - 1);
  std::vector<std::string> con_ana_decima, con_ana_segunda{"P0:" + std::to_string(S), "Ana:" + std::to_string(S)};
  for (int i = 0; i < 9; ++i) con_ana_decima.push_back("P" + std::to_string(i) + ":" + std::to_string(S + 9 - i));
  con_ana_decima.push_back("Ana:" + std::to_string(S));
  for (int i = 1; i < 9; ++i) con_ana_segunda.push_back("P" + std::to_string(i) + ":" + std::to_string(S - i));
  std::vector<std::string> sola{"Ana:" + std::to_string(S)};
  for (int i = 1; i < 10; ++i) sola.push_back(std::string(GUIONES) + ":0");

  const Caso casos[] = {
      {"as much as the 10th", true, decimo_igual, "Ana", false, {}},
      {"one point more than the 10th", true, decimo_menos, "Ana", true, con_ana_decima},
      {"as much as the first", true, primero_igual, "Ana", true, con_ana_segunda},
      {"cancelled", true, menores, nullptr, true, {}},
      {"an empty name", true, menores, "", true, {}},
      {"no file yet", true, {}, "Ana", true, sola},
      {"given up", false, {}, "Ana", false, {}},
      {"given up with a list to beat", false, menores, "Ana", false, {}},
  };
  std::vector<Paso> pasos{[&] { Aislar(); }};
  std::string antes;
  for (const Caso& c : casos) {
    pasos.push_back([&, c] {
      SCOPED_TRACE(c.que);
      fs::remove(Archivo());
      if (!c.lista.empty()) Escribir(c.lista);
      antes = Bytes();
      Terminar(0, c.por_el_jugador);
      int piezas = 0, porcentaje = 0, puntos = 0;
      InformacionPuzzle(&piezas, &porcentaje, &puntos);
      ASSERT_EQ(puntos, S);
      VerificarNuevaPuntuacion();
    });
    pasos.push_back([&, c] {
      SCOPED_TRACE(c.que);
      HWND honor = Ventana("CWNDHONOR");
      HWND pregunta = Ventana("CWNDMENSAJE");
      ASSERT_EQ(honor != nullptr, c.pregunta);
      ASSERT_EQ(pregunta != nullptr, c.pregunta);
      if (!c.pregunta) {
        EXPECT_EQ(Bytes(), antes);
        return;
      }
      EXPECT_EQ(GetWindow(pregunta, GW_OWNER), honor);
      // The rows show the file as it stands until the name is given.
      if (!c.lista.empty()) {
        EXPECT_EQ(Fila(9), "10 P9 " + std::to_string(c.lista[9]));
      }
      if (c.respuesta) {
        hb().text(c.respuesta);
        hb().key(VK_RETURN, '\r');
      } else {
        hb().key(VK_ESCAPE, 27);
      }
      Esperar(100);
    });
    pasos.push_back([&, c] {
      SCOPED_TRACE(c.que);
      HWND honor = Ventana("CWNDHONOR");
      if (!c.pregunta) return;
      EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr);
      ASSERT_NE(honor, nullptr);
      EXPECT_TRUE(IsWindowEnabled(honor));
      if (c.despues.empty()) {
        EXPECT_EQ(Bytes(), antes) << "the file is left as it was";
      } else {
        EXPECT_EQ(Filas(), c.despues);
        for (int i = 0; i < NUM_RECORDS; ++i) {
          const std::string fila = c.despues[static_cast<std::size_t>(i)];
          const std::size_t dos_puntos = fila.rfind(':');
          EXPECT_EQ(Fila(i), std::to_string(i + 1) + " " + fila.substr(0, dos_puntos) + " " +
                                 fila.substr(dos_puntos + 1));
        }
      }
      SendMessage(honor, WM_CLOSE, 0, 0);
    });
  }
  Ejecutar(std::move(pasos));
}

// A name of 23 wide letters is cut behind an ellipsis to stay clear of the score; "10" stays clear
// of its name. A name typed for a new entry is fitted the same way.
TEST_F(HonorTest, EveryTextKeepsToItsColumn) {
  const std::string ancho(MAX_NOMBRE_RECORD, 'W');
  const auto revisar = [&](HWND honor) {
    const int fin_puesto = Rect(Hijo(honor, "CZRTXT", 0)).right;
    for (int i = 0; i < NUM_RECORDS; ++i) {
      SCOPED_TRACE(testing::Message() << "row " << i);
      const RECT puesto = Rect(Hijo(honor, "CZRTXT", 3 * i));
      const RECT nombre = Rect(Hijo(honor, "CZRTXT", 3 * i + 1));
      const RECT puntos = Rect(Hijo(honor, "CZRTXT", 3 * i + 2));
      EXPECT_EQ(puesto.right, fin_puesto);
      EXPECT_LT(puesto.right, nombre.left);
      EXPECT_LT(nombre.right, puntos.left);
      const std::string texto = TextoDe(Hijo(honor, "CZRTXT", 3 * i + 1));
      ASSERT_GE(texto.size(), 2u);
      EXPECT_EQ(texto.back(), '\x85');
      EXPECT_EQ(texto.substr(0, texto.size() - 1), ancho.substr(0, texto.size() - 1));
    }
  };
  Ejecutar({[&] {
              Aislar();
              Escribir({S + 9, S + 8, S + 7, S + 6, S + 5, S + 4, S + 3, S + 2, S + 1, S - 1}, ancho);
              ASSERT_NE(ShowHonor(), nullptr);
            },
            [&] {
              HWND honor = Ventana("CWNDHONOR");
              ASSERT_NE(honor, nullptr);
              revisar(honor);
              SendMessage(honor, WM_CLOSE, 0, 0);
              Terminar(0, true);
              VerificarNuevaPuntuacion();
            },
            [&] {
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().text(ancho.c_str());
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              HWND honor = Ventana("CWNDHONOR");
              ASSERT_NE(honor, nullptr);
              revisar(honor);
              EXPECT_EQ(Filas()[9], ancho + ":" + std::to_string(S)) << "the file keeps the whole name";
              SendMessage(honor, WM_CLOSE, 0, 0);
            }});
}

TEST_F(HonorTest, ClearingThenClosingLeavesNoFile) {
  Ejecutar({[&] {
              Aislar();
              Escribir({9, 8, 7, 6, 5, 4, 3, 2, 1, 1});
              ASSERT_NE(ShowHonor(), nullptr);
            },
            [&] {
              EXPECT_EQ(Fila(0), "1 P0 9");
              // The clear button at (trunc(800 / 1.34737), trunc(600 / 1.197)).
              hb().move(593 + 35, 501 + 35);
              Esperar(700);
            },
            [&] { hb().click(593 + 35, 501 + 35); },
            [&] {
              EXPECT_EQ(Bytes(), "<none>");
              for (int i = 0; i < NUM_RECORDS; ++i) EXPECT_EQ(Fila(i), std::to_string(i + 1) + " " + GUIONES + " 0");
              SendMessage(Ventana("CWNDHONOR"), WM_CLOSE, 0, 0);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDHONOR"), nullptr);
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
              EXPECT_EQ(Bytes(), "<none>");
            }});
}

}  // namespace
}  // namespace app_test
