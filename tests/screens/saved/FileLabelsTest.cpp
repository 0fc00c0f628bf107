// The saved-puzzle window's labels as drawn: each stays within its cell's step, however wide its
// letters, so that no label runs into the next.

#include <cstring>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "gdi/TextLog.h"
#include "screens/saved/file_window.h"
#include "win32/user.h"

namespace app_test {
namespace {

constexpr int PASO = 111;  // from one label to the next

class FileLabelsTest : public AppTest {
 protected:
  void SetUp() override { ProgramaPrivado(); }
  void TearDown() override { plat::set_text_observer({}); }
};

TEST_F(FileLabelsTest, ALabelOfElevenWideLettersIsCutBeforeTheNext) {
  const std::string anchas(MAX_NOMBRE_FILE, 'W');
  std::vector<plat::TextRecord> etiquetas;
  Ejecutar({[&] { ShowFile(true); },
            [&] {
              ASSERT_NE(HwndFile, nullptr);
              const char* nombres[NUM_PREV_FILE] = {anchas.c_str(), "mine", "iiiiiiiiiii", anchas.c_str()};
              for (int i = 0; i < NUM_PREV_FILE; ++i) {
                std::string slot = nombres[i];
                slot.resize(TAM_NOMBRE_FILE, ' ');
                std::memcpy(NombresArchivos[i], slot.c_str(), TAM_NOMBRE_FILE + 1);
              }
              plat::set_text_observer([&](const plat::TextRecord& r) { etiquetas.push_back(r); });
              InvalidateRect(HwndFile, nullptr, TRUE);
              UpdateWindow(HwndFile);
              plat::set_text_observer({});
            },
            [&] {
              ASSERT_EQ(etiquetas.size(), static_cast<std::size_t>(NUM_PREV_FILE));
              for (int i = 0; i < NUM_PREV_FILE; ++i) {
                SCOPED_TRACE(i);
                const plat::TextRecord& r = etiquetas[static_cast<std::size_t>(i)];
                EXPECT_EQ(r.x, 6 + PASO * i);
                EXPECT_LT(r.x + r.width, 6 + PASO * (i + 1)) << r.text;
              }
              // Narrow names are drawn whole; the wide one loses letters behind an ellipsis.
              EXPECT_EQ(etiquetas[1].text, "mine");
              EXPECT_EQ(etiquetas[2].text, "iiiiiiiiiii");
              const std::string& cortada = etiquetas[0].text;
              ASSERT_GE(cortada.size(), 2u);
              EXPECT_EQ(cortada.back(), '\x85');
              EXPECT_EQ(cortada.substr(0, cortada.size() - 1), anchas.substr(0, cortada.size() - 1));
              SendMessage(HwndFile, WM_CLOSE, 0, 0);
            }});
}

}  // namespace
}  // namespace app_test
