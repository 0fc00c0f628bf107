// Clips and printing pause the music and resume it where it was, with the same end.

#include "AppFixture.h"
#include "base/globals.h"
#include "mci/MciLog.h"
#include "media/music.h"
#include "screens/closing/video_window.h"
#include "screens/info/print_sheet.h"
#include "win32/mmsystem.h"

namespace app_test {
namespace {

class MusicPauseTest : public AppTest {
 protected:
  static DWORD_PTR Estado(DWORD item) {
    MCI_STATUS_PARMS s{};
    s.dwItem = item;
    if (mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&s))) return 0;
    return s.dwReturn;
  }
  // The CD's commands from the log, in order, as (command, flags).
  static std::vector<std::pair<UINT, DWORD_PTR>> ComandosCd() {
    std::vector<std::pair<UINT, DWORD_PTR>> comandos;
    for (const auto& e : plat::mci::log())
      if (e.kind == plat::mci::LogEntry::Kind::Command && e.device == IdCdTrack && e.command != MCI_STATUS)
        comandos.emplace_back(e.command, e.flags);
    return comandos;
  }
};

TEST_F(MusicPauseTest, AClipPausesTheMusicAndResumesItWhereItWas) {
  DWORD_PTR antes = 0;
  Ejecutar({[&] { Esperar(10'000); },
            [&] {
              plat::mci::clear_log();
              antes = Estado(MCI_STATUS_POSITION);
              PlayVideo(1);
            },
            [&] {
              EXPECT_EQ(Estado(MCI_STATUS_MODE), MCI_MODE_PAUSE);
              Esperar(2'000);
            },
            [&] {
              EXPECT_EQ(Estado(MCI_STATUS_MODE), MCI_MODE_PAUSE);
              EXPECT_EQ(Estado(MCI_STATUS_POSITION), antes);
              hb().text("x");  // ends the clip
            },
            [&] {
              EXPECT_EQ(Estado(MCI_STATUS_MODE), MCI_MODE_PLAY);
              const auto comandos = ComandosCd();
              ASSERT_EQ(comandos.size(), 2u);
              EXPECT_EQ(comandos[0].first, static_cast<UINT>(MCI_PAUSE));
              EXPECT_EQ(comandos[1].first, static_cast<UINT>(MCI_PLAY));
              EXPECT_EQ(comandos[1].second, MCI_NOTIFY | MCI_TO) << "from where it was, to the range's end";
            }});
}

TEST_F(MusicPauseTest, APrintPausesTheMusicAndResumesItAfterThePage) {
  Ejecutar({[&] { Esperar(3'000); },
            [&] {
              plat::mci::clear_log();
              ImprimirInfo(HwndPrincipal, 0);
            },
            [&] {
              EXPECT_EQ(Estado(MCI_STATUS_MODE), MCI_MODE_PLAY);
              const auto comandos = ComandosCd();
              ASSERT_EQ(comandos.size(), 2u);
              EXPECT_EQ(comandos[0].first, static_cast<UINT>(MCI_PAUSE));
              EXPECT_EQ(comandos[1].first, static_cast<UINT>(MCI_PLAY));
              EXPECT_EQ(comandos[1].second, MCI_NOTIFY | MCI_TO);
            }});
}

}  // namespace
}  // namespace app_test
