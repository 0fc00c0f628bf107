// The CD-audio device on virtual time over the run folder's real tracks: plays to a track or to the
// end of the disc, pause and resume, the notices, and discs that are missing or too short. Which
// ranges the program plays is the music tests' part.

#include <numeric>

#include "../StuckFifo.h"
#include "MediaSandbox.h"
#include "mci/MciLog.h"

namespace mediatest {
namespace {

class CdAudioTest : public MediaSandbox {
 protected:
  MCIDEVICEID open_cd() {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)))
      return 0;
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&set)), 0u);
    return open.wDeviceID;
  }
  // A play with its notice from the start of CD track `first` (where the device stands, without
  // `from`) to the start of track `to`, or to the end of the disc when `to` is 0.
  MCIERROR play(MCIDEVICEID id, int first, int to, bool from = true) {
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    play.dwFrom = MCI_MAKE_TMSF(static_cast<DWORD>(first), 0, 0, 0);
    play.dwTo = MCI_MAKE_TMSF(static_cast<DWORD>(to), 0, 0, 0);
    DWORD flags = MCI_NOTIFY | (from ? MCI_FROM : 0) | (to != 0 ? MCI_TO : 0);
    return mciSendCommand(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
  }
  static MCIERROR simple(MCIDEVICEID id, UINT command) { return mciSendCommand(id, command, MCI_WAIT, 0); }
  static DWORD_PTR status(MCIDEVICEID id, DWORD item, DWORD track = 0) {
    MCI_STATUS_PARMS s{};
    s.dwItem = item;
    s.dwTrack = track;
    EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM | (track ? MCI_TRACK : 0), reinterpret_cast<DWORD_PTR>(&s)), 0u);
    return s.dwReturn;
  }
};

struct Range {
  int first, to;  // as played
  int last;       // the last CD track heard
};

TEST_F(CdAudioTest, EachRangePlaysItsTracksAndSucceedsAtItsEnd) {
  disc(5);
  for (const Range& r : {Range{1, 2, 1}, Range{2, 3, 2}, Range{3, 4, 3}, Range{3, 5, 4}, Range{4, 0, 5}, Range{5, 0, 5}}) {
    SCOPED_TRACE(testing::Message() << r.first << " to " << r.to);
    hb->run_until_idle();  // the last range's close
    notices().clear();
    MCIDEVICEID id = open_cd();
    ASSERT_NE(id, 0u);
    const std::uint64_t start = now();
    ASSERT_EQ(play(id, r.first, r.to), 0u);
    std::uint64_t total = 0;
    for (int t = r.first; t <= r.last; ++t) {
      EXPECT_EQ(status(id, MCI_STATUS_CURRENT_TRACK), static_cast<DWORD_PTR>(t));
      EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
      total += TRACK_MS[t - 1];
      hb->advance(start + total - now() - 1);
      EXPECT_TRUE(notices().empty());
      hb->advance(1);
    }
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(notices()[0].device, static_cast<LPARAM>(id));
    EXPECT_EQ(notices()[0].time_ms, start + total);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // The notice's receiver starts the range over, as the background window does.
    ASSERT_EQ(play(id, r.first, r.to), 0u);
    EXPECT_EQ(status(id, MCI_STATUS_CURRENT_TRACK), static_cast<DWORD_PTR>(r.first));
    EXPECT_EQ(simple(id, MCI_CLOSE), 0u);
  }
}

TEST_F(CdAudioTest, StatusReportsTheDiscInTracksMinutesSecondsFrames) {
  disc(5);
  MCIDEVICEID id = open_cd();
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 5u);
  // 114.286 s = 1:54 and 21 frames.
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(1, 54, 21));
  ASSERT_EQ(play(id, 2, 3), 0u);
  hb->advance(61'000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 1, 1, 0));
}

TEST_F(CdAudioTest, APauseShiftsTheSuccessByItsLength) {
  disc(5);
  MCIDEVICEID id = open_cd();
  const std::uint64_t start = now();
  ASSERT_EQ(play(id, 3, 4), 0u);
  hb->advance(30'000);
  EXPECT_EQ(simple(id, MCI_PAUSE), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PAUSE);
  hb->advance(5'000);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 30, 0));
  ASSERT_EQ(play(id, 3, 4, false), 0u);  // a resume: no start, the same end
  hb->advance(200'000);
  ASSERT_EQ(notices().size(), 2u);
  EXPECT_EQ(notices()[0].code, MCI_NOTIFY_ABORTED);
  EXPECT_EQ(notices()[1].code, MCI_NOTIFY_SUCCESSFUL);
  EXPECT_EQ(notices()[1].time_ms, start + TRACK_MS[2] + 5'000);
}

TEST_F(CdAudioTest, StopPauseAndCloseNeverSucceed) {
  disc(5);
  for (UINT command : {MCI_STOP, MCI_PAUSE, MCI_CLOSE}) {
    SCOPED_TRACE(command);
    hb->run_until_idle();
    notices().clear();
    MCIDEVICEID id = open_cd();
    ASSERT_EQ(play(id, 1, 2), 0u);
    hb->advance(1'000);
    EXPECT_EQ(simple(id, command), 0u);
    hb->advance(400'000);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].code, MCI_NOTIFY_ABORTED);
    if (command != MCI_CLOSE) simple(id, MCI_CLOSE);
    EXPECT_EQ(simple(id, MCI_STOP), MCIERR_INVALID_DEVICE_ID);
  }
}

TEST_F(CdAudioTest, ANewPlaySupersedesTheNoticeBeforeIt) {
  disc(5);
  MCIDEVICEID id = open_cd();
  ASSERT_EQ(play(id, 1, 2), 0u);
  hb->advance(1'000);
  ASSERT_EQ(play(id, 2, 3), 0u);
  hb->advance(TRACK_MS[1]);
  ASSERT_EQ(notices().size(), 2u);
  EXPECT_EQ(notices()[0].code, MCI_NOTIFY_SUPERSEDED);
  EXPECT_EQ(notices()[1].code, MCI_NOTIFY_SUCCESSFUL);
}

TEST_F(CdAudioTest, ASuccessNotYetTakenIsWithdrawnByAPause) {
  disc(5);
  MCIDEVICEID id = open_cd();
  ASSERT_EQ(play(id, 5, 0), 0u);
  // The play ends while the program is busy; it pauses before it takes the notice.
  plat::Clock::instance().advance(TRACK_MS[4]);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, window, WM_USER, WM_USER, PM_NOREMOVE));  // the device is serviced
  EXPECT_EQ(simple(id, MCI_PAUSE), 0u);
  hb->run_until_idle();
  EXPECT_TRUE(notices().empty());
}

TEST_F(CdAudioTest, ANoticeForADestroyedWindowIsDropped) {
  disc(5);
  MCIDEVICEID id = open_cd();
  ASSERT_EQ(play(id, 5, 0), 0u);
  DestroyWindow(window);
  hb->advance(TRACK_MS[4] + 1'000);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

// disc() is not called here, so the program folder has no music folder.
TEST_F(CdAudioTest, NoTrack01MeansNoDevice) {
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
  EXPECT_NE(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)), 0u);
  EXPECT_EQ(open.wDeviceID, 0u);
  EXPECT_EQ(simple(0, MCI_STOP), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(CdAudioTest, AFifoOrAFolderInPlaceOfATrackEndsTheDiscThereWithoutWaiting) {
  disc(2);
  std::filesystem::create_directories(program() + "/music/Track04.ogg");
  test_fifo::StuckFifo fifo(program() + "/music/Track03.ogg");
  ASSERT_TRUE(fifo.made());
  MCIDEVICEID id = 0;
  EXPECT_TRUE(fifo.returns_by_itself([&] { id = open_cd(); }));
  ASSERT_NE(id, 0u);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  std::filesystem::remove(program() + "/music/Track01.ogg");
  test_fifo::StuckFifo first(program() + "/music/Track01.ogg");
  ASSERT_TRUE(first.made());
  EXPECT_TRUE(first.returns_by_itself([&] { EXPECT_EQ(open_cd(), 0u) << "no Track01 that is a file: no disc"; }));
}

TEST_F(CdAudioTest, AStartPastTheLastTrackFailsWithoutANotice) {
  disc(2);
  MCIDEVICEID id = open_cd();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
  EXPECT_EQ(play(id, 3, 4), MCIERR_OUTOFRANGE);
  hb->advance(500'000);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(CdAudioTest, AnEndPastTheLastTrackIsTheEndOfTheDisc) {
  disc(2);
  MCIDEVICEID id = open_cd();
  const std::uint64_t start = now();
  ASSERT_EQ(play(id, 2, 3), 0u);  // to "track 3", which this disc does not have
  hb->advance(TRACK_MS[1] + 10);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices()[0].code, MCI_NOTIFY_SUCCESSFUL);
  EXPECT_EQ(notices()[0].time_ms, start + TRACK_MS[1]);
}

TEST_F(CdAudioTest, EveryCommandAndNoticeIsLogged) {
  disc(5);
  MCIDEVICEID id = open_cd();
  ASSERT_EQ(play(id, 1, 2), 0u);
  simple(id, MCI_PAUSE);
  const auto& log = plat::mci::log();
  ASSERT_EQ(log.size(), 5u);  // open, set, play, pause's notice, pause
  EXPECT_EQ(log[0].command, MCI_OPEN);
  EXPECT_EQ(log[1].command, MCI_SET);
  EXPECT_EQ(log[2].command, MCI_PLAY);
  EXPECT_EQ(log[2].from, MCI_MAKE_TMSF(1, 0, 0, 0));
  EXPECT_EQ(log[2].to, MCI_MAKE_TMSF(2, 0, 0, 0));
  EXPECT_EQ(log[3].kind, plat::mci::LogEntry::Kind::Notice);
  EXPECT_EQ(log[3].code, MCI_NOTIFY_ABORTED);
  EXPECT_EQ(log[4].command, MCI_PAUSE);
}

}  // namespace
}  // namespace mediatest
