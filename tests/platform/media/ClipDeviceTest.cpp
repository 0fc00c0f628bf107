// The digital-video device on virtual time: frames at their times in the window's visible region,
// the notices and their rules, and the errors of missing, damaged and unknown things.

#include <fstream>
#include <iterator>

#include "../StuckFifo.h"
#include "MediaSandbox.h"
#include "mci/ClipDecoder.h"
#include "mci/DigitalVideoDevice.h"
#include "mci/DeviceTable.h"
#include "win32/gdi.h"

namespace mediatest {
namespace {

// Fills its window with white, a colour the tests can tell from the black screen window and from
// the clip's frame.
LRESULT CALLBACK white_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

class ClipDeviceTest : public MediaSandbox {
 protected:
  void SetUp() override {
    // The base must run first: it makes the program folder that the clips are linked into and
    // registers the notice window.
    MediaSandbox::SetUp();
    const std::string video = program() + "/Video";
    std::filesystem::create_directories(video);
    for (const char* clip : {"0.avi", "1.avi", "2.avi"})
      std::filesystem::create_symlink(std::string(VELMORA_GAME_DIR) + "/Video/" + clip, video + "/" + clip);
    WNDCLASS wc{};
    wc.lpfnWndProc = notice_proc;
    // Black makes an untouched pixel read 0, which the tests use to tell bare window from frame.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "CLIPTEST";
    RegisterClass(&wc);
    screen = CreateWindowEx(0, "CLIPTEST", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    // Lets the window's first paint happen before a clip draws into it.
    hb->run_until_idle();
  }

  MCIERROR send(MCIDEVICEID id, UINT command, DWORD_PTR flags, void* parameters) {
    return mciSendCommand(id, command, flags, reinterpret_cast<DWORD_PTR>(parameters));
  }

  // 2.avi (640 x 480, 100 frames, 5 s) opened, drawn into `screen` at (80, 60).
  MCIDEVICEID open_intro() {
    MCI_OPEN_PARMS open{};
    open.lpstrElementName = "Video\\2.avi";
    EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open), 0u);
    MCI_DGV_RECT_PARMS put{};
    // The device takes width and height in right and bottom, so this covers x 80 to 719 and y 60
    // to 539 of the 800 x 600 window.
    put.rc = RECT{80, 60, 640, 480};
    EXPECT_EQ(send(open.wDeviceID, MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT, &put), 0u);
    MCI_DGV_WINDOW_PARMS window{};
    window.hWnd = screen;
    EXPECT_EQ(send(open.wDeviceID, MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, &window), 0u);
    return open.wDeviceID;
  }

  // A null callback leaves MCI_NOTIFY out, so the play reports to nobody. from_start sends
  // MCI_FROM with the zeroed dwFrom, which is the clip's start; without it the play goes on from
  // the current position.
  MCIERROR play(MCIDEVICEID id, HWND callback, bool from_start = true) {
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(callback);
    return send(id, MCI_PLAY, (from_start ? MCI_FROM : 0) | (callback ? MCI_NOTIFY : 0), &play);
  }

  DWORD_PTR status(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    EXPECT_EQ(send(id, MCI_STATUS, MCI_STATUS_ITEM, &status), 0u);
    return status.dwReturn;
  }

  // Looks the device up among the open ones to read which frame it last showed, which no MCI
  // command here reports. An id that is not open gives -2, which no frame number can equal.
  static int shown(MCIDEVICEID id) {
    for (const auto* device : plat::mci::DigitalVideoDevice::open_devices())
      if (device->id() == id) return device->shown_frame();
    return -2;
  }

  // The codes alone, in order of arrival, so a test can compare the whole sequence at once.
  std::vector<WPARAM> codes() const {
    std::vector<WPARAM> out;
    for (const Notice& n : notices()) out.push_back(n.code);
    return out;
  }

  HWND screen = nullptr;
};

// 100 frames in 5000 ms make 50 ms a frame. The steps land on both sides of a change: frame 0 at
// 49 ms, frame 1 at 50, frame 50 at 2500, frame 99 at 4999, and the notice at exactly 5000.
TEST_F(ClipDeviceTest, PlaysEachFrameAtItsTimeAndNotifiesAtTheEnd) {
  const MCIDEVICEID id = open_intro();
  MCI_DGV_RECT_PARMS where{};
  ASSERT_EQ(send(id, MCI_WHERE, MCI_DGV_WHERE_SOURCE, &where), 0u);
  EXPECT_EQ(where.rc.right, 640);
  EXPECT_EQ(where.rc.bottom, 480);
  EXPECT_EQ(status(id, MCI_STATUS_LENGTH), 5000u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);

  const std::uint64_t start = now();
  ASSERT_EQ(play(id, window), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
  hb->run_until_idle();
  EXPECT_EQ(shown(id), 0);
  EXPECT_EQ(hb->pixel(10, 10), 0u) << "outside the destination the window stays black";
  hb->advance(49);
  EXPECT_EQ(shown(id), 0);
  hb->advance(1);
  EXPECT_EQ(shown(id), 1);
  hb->advance(2500 - 50);
  EXPECT_EQ(shown(id), 50);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), 2500u);
  hb->advance(2499);
  EXPECT_EQ(shown(id), 99);
  EXPECT_TRUE(notices().empty());
  hb->advance(1);
  ASSERT_EQ(codes(), (std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL}));
  EXPECT_EQ(notices()[0].device, static_cast<LPARAM>(id));
  EXPECT_EQ(notices()[0].time_ms - start, 5000u);
  EXPECT_EQ(status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(shown(id), 99) << "the last frame stays";

  // From the start again: the first frame is back, and the clip plays to its end once more.
  MCI_SEEK_PARMS seek{};
  // The play below sends no MCI_FROM and would carry on from the end, so the seek is what brings
  // the clip back to 0.
  ASSERT_EQ(send(id, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek), 0u);
  EXPECT_EQ(status(id, MCI_STATUS_POSITION), 0u);
  ASSERT_EQ(play(id, window, false), 0u);
  hb->run_until_idle();
  EXPECT_EQ(shown(id), 0);
  hb->advance(5000);
  EXPECT_EQ(codes().size(), 2u);
  EXPECT_EQ(send(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
  EXPECT_EQ(send(id, MCI_STATUS, MCI_STATUS_ITEM, &seek), MCIERR_INVALID_DEVICE_ID) << "ids are not reused";
}

// What happens to a pending notice: a later play supersedes it, stop and close abort it, and a
// window destroyed before the end gets nothing.
struct Rule {
  const char* name;
  // A plain function pointer, which the lambdas below fit because they capture nothing. The window
  // is handed in because it is a protected member that they could not reach.
  void (*act)(ClipDeviceTest& t, MCIDEVICEID id, HWND window);
  std::vector<WPARAM> codes;
};

// The using lines make play and send public, so that the rules' lambdas, which stand outside the
// class, may call them.
class NoticeRuleTest : public ClipDeviceTest, public ::testing::WithParamInterface<Rule> {
 public:
  using ClipDeviceTest::play;
  using ClipDeviceTest::send;
};

TEST_P(NoticeRuleTest, OnePendingNoticePerDevice) {
  const Rule& r = GetParam();
  const MCIDEVICEID id = open_intro();
  ASSERT_EQ(play(id, window), 0u);
  hb->advance(1000);
  r.act(*this, id, window);
  // Long enough for a clip started again at 1000 ms to end at 6000, so a late or second notice
  // would be seen.
  hb->advance(6000);
  EXPECT_EQ(codes(), r.codes) << r.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NoticeRuleTest,
    ::testing::Values(
        Rule{"natural end", [](ClipDeviceTest&, MCIDEVICEID, HWND) {}, {MCI_NOTIFY_SUCCESSFUL}},
        Rule{"stop", [](ClipDeviceTest& t, MCIDEVICEID id, HWND) {
               // Rule is declared before NoticeRuleTest and so names the base class. The cast down
               // holds because the test passes itself, which is a NoticeRuleTest.
               static_cast<NoticeRuleTest&>(t).send(id, MCI_STOP, MCI_WAIT, nullptr);
             }, {MCI_NOTIFY_ABORTED}},
        Rule{"pause", [](ClipDeviceTest& t, MCIDEVICEID id, HWND) {
               static_cast<NoticeRuleTest&>(t).send(id, MCI_PAUSE, MCI_WAIT, nullptr);
             }, {MCI_NOTIFY_ABORTED}},
        Rule{"close", [](ClipDeviceTest& t, MCIDEVICEID id, HWND) {
               static_cast<NoticeRuleTest&>(t).send(id, MCI_CLOSE, MCI_WAIT, nullptr);
             }, {MCI_NOTIFY_ABORTED}},
        Rule{"play again", [](ClipDeviceTest& t, MCIDEVICEID id, HWND w) {
               static_cast<NoticeRuleTest&>(t).play(id, w);
             }, {MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUCCESSFUL}},
        Rule{"play without notice", [](ClipDeviceTest& t, MCIDEVICEID id, HWND) {
               // The new play asks for no notice, so the old one ends as aborted and not as
               // superseded, and the clip's end then brings nothing more.
               static_cast<NoticeRuleTest&>(t).play(id, nullptr);
             }, {MCI_NOTIFY_ABORTED}},
        Rule{"window destroyed", [](ClipDeviceTest&, MCIDEVICEID, HWND w) { DestroyWindow(w); }, {}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "play again" becomes
      // "play_again".
      std::string n = info.param.name;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST_F(ClipDeviceTest, FramesStayUnderTheWindowsAboveTheirWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = white_proc;
  wc.lpszClassName = "WHITETEST";
  RegisterClass(&wc);
  const MCIDEVICEID id = open_intro();
  // Owned by screen and therefore above it, covering x 300 to 399 and y 200 to 299, which lies
  // inside the clip's destination. The pixel at (350, 250) is under it and the one at (290, 250)
  // is 10 pixels to its left.
  HWND above = CreateWindowEx(0, "WHITETEST", "", WS_POPUP | WS_VISIBLE, 300, 200, 100, 100, screen, nullptr, nullptr,
                              nullptr);
  hb->run_until_idle();
  ASSERT_EQ(play(id, window), 0u);
  hb->advance(1000);
  // 1000 ms at 50 ms a frame is frame 20; the check allows one less.
  EXPECT_GE(shown(id), 19);
  EXPECT_EQ(hb->pixel(350, 250), 0xFFFFFFu) << "the window above keeps its pixels";
  EXPECT_NE(hb->pixel(290, 250), 0u) << "beside it the frame shows";
  DestroyWindow(above);
  // The uncovered part is repaired by a paint, which is only a waiting message until the queue
  // runs.
  hb->run_until_idle();
  EXPECT_NE(hb->pixel(350, 250), 0xFFFFFFu) << "the uncovered part shows the frame again after the paint";
}

struct Broken {
  const char* name;
  const char* contents;  // null: no file
  MCIERROR error;
};

class BrokenClipTest : public ClipDeviceTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenClipTest, OpenFailsWithTheReason) {
  const Broken& b = GetParam();
  // A null means the file is not made at all, while "" makes an empty one; the two give different
  // errors.
  if (b.contents) std::ofstream(program() + "/Video/bad.avi", std::ios::binary) << b.contents;
  MCI_OPEN_PARMS open{};
  open.lpstrElementName = "Video\\bad.avi";
  EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open), b.error) << b.name;
  EXPECT_EQ(open.wDeviceID, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenClipTest,
                         ::testing::Values(Broken{"missing", nullptr, MCIERR_FILE_NOT_FOUND},
                                           Broken{"empty", "", MCIERR_INVALID_FILE},
                                           Broken{"text", "not a clip at all, only words", MCIERR_INVALID_FILE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipDeviceTest, AFifoOrAFolderInPlaceOfAClipIsRefusedWithoutWaiting) {
  test_fifo::StuckFifo fifo(program() + "/Video/bad.avi");
  ASSERT_TRUE(fifo.made());
  MCI_OPEN_PARMS open{};
  open.lpstrElementName = "Video\\bad.avi";
  EXPECT_TRUE(fifo.returns_by_itself([&] { EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open), MCIERR_INVALID_FILE); }));
  std::filesystem::create_directories(program() + "/Video/folder.avi");
  open.lpstrElementName = "Video\\folder.avi";
  EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open), MCIERR_INVALID_FILE);
  EXPECT_EQ(open.wDeviceID, 0u);
}

TEST_F(ClipDeviceTest, ADamagedClipIsDecodedWithoutAWordOnStderr) {
  std::ifstream in(std::string(VELMORA_GAME_DIR) + "/Video/2.avi", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 30'000u);
  // The headers stay whole; every frame after the first few is overwritten with a fixed pattern.
  for (std::size_t i = 20'000; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 131);
  const std::string damaged = program() + "/Video/damaged.avi";
  std::ofstream(damaged, std::ios::binary) << bytes;
  ::testing::internal::CaptureStderr();
  auto clip = plat::mci::ClipDecoder::open(damaged);
  int frames = 0;
  for (bool more = !clip.is_error(); more && frames < 200; ++frames) {
    auto next = clip.value()->next();
    more = !next.is_error() && next.value();
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(clip.is_error()) << "the headers are whole: the clip opens";
}

TEST_F(ClipDeviceTest, CommandErrors) {
  const MCIDEVICEID id = open_intro();
  EXPECT_EQ(send(id + 100, MCI_PLAY, 0, nullptr), MCIERR_INVALID_DEVICE_ID);
  EXPECT_EQ(send(id, 0x0999, 0, nullptr), MCIERR_UNRECOGNIZED_COMMAND);
  EXPECT_EQ(send(id, MCI_STATUS, MCI_STATUS_ITEM, nullptr), MCIERR_NULL_PARAMETER_BLOCK);
  EXPECT_EQ(send(id, MCI_PLAY, MCI_NOTIFY, nullptr), MCIERR_NULL_PARAMETER_BLOCK);
  MCI_PLAY_PARMS play{};
  // Positions are in milliseconds, and 6000 is past the clip's 5000.
  play.dwFrom = 6000;
  EXPECT_EQ(send(id, MCI_PLAY, MCI_FROM, &play), MCIERR_OUTOFRANGE);
  MCI_DGV_WINDOW_PARMS gone{};
  // This handle was once valid, so the device has to check that the window still exists and not
  // just that the handle is not null.
  HWND dead = CreateWindowEx(0, "CLIPTEST", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(dead);
  gone.hWnd = dead;
  EXPECT_EQ(send(id, MCI_WINDOW, MCI_DGV_WINDOW_HWND, &gone), MCIERR_NO_WINDOW);
  MCI_OPEN_PARMS open{};
  // No such file exists either, so this error shows that the kind of file is judged before the
  // file is looked for.
  open.lpstrElementName = "Video\\2.mpg";
  EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT, &open), MCIERR_CANNOT_LOAD_DRIVER) << "no device plays that";
}

// A status asked with a notice is answered at once, and supersedes the play's.
TEST_F(ClipDeviceTest, ImmediateCommandsNotifyAtOnce) {
  const MCIDEVICEID id = open_intro();
  ASSERT_EQ(play(id, window), 0u);
  MCI_STATUS_PARMS st{};
  st.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  st.dwItem = MCI_STATUS_MODE;
  ASSERT_EQ(send(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_NOTIFY, &st), 0u);
  hb->run_until_idle();
  EXPECT_EQ(codes(), (std::vector<WPARAM>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUCCESSFUL}));
  // The clip runs past its end in this time, and its success has no notice left to answer.
  hb->advance(6000);
  EXPECT_EQ(codes().size(), 2u) << "the play's notice was superseded";
}

}  // namespace
}  // namespace mediatest
