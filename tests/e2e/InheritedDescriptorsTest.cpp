// No descriptor of the game's reaches a program it starts: with a track playing (SDL's dummy
// driver), a clip and the archive open, the programs started the game's two ways (detached, as
// the shell's "open" starts the about program and the browser; and waited for, as the desktop's
// tools are) hold only stdin, stdout and stderr.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "DiskCapture.h"
#include "backend/sdl/SdlAudio.h"
#include "kernel/Folders.h"
#include "mci/ClipDecoder.h"
#include "shell/ChildProcess.h"
#include "shell/ShellOpen.h"
#include "sound/TrackOutput.h"
#include "win32/kernel.h"

namespace plat {
namespace {

std::set<int> parse(const std::string& list) {
  std::set<int> fds;
  std::istringstream in(list);
  for (int fd; in >> fd;) fds.insert(fd);
  return fds;
}

std::set<int> open_here() {
  std::set<int> fds;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) fds.insert(std::stoi(entry.path().filename()));
  return fds;
}

TEST(InheritedDescriptors, AStartedProgramHoldsOnlyTheStandardThree) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velmora-fds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "config");
  set_folders({VELMORA_GAME_DIR, (dir / "config").string(), (dir / "data").string()});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // What this test process inherited from whoever started it is no descriptor of the game's: as if
  // the game had been started with only the standard three.
  const std::set<int> before = open_here();
  for (int fd : before)
    if (fd > 2) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  std::set<int> standard;
  for (int fd : {0, 1, 2})
    if (before.count(fd)) standard.insert(fd);

  SdlAudio audio;
  auto output = audio.open_track_output();
  ASSERT_NE(output, nullptr) << "the dummy driver opens";
  ASSERT_TRUE(output->start(test_support::TrackPath(1), 0, 101'053));
  auto clip = mci::ClipDecoder::open(std::string(VELMORA_GAME_DIR) + "/Video/2.avi");
  ASSERT_FALSE(clip.is_error()) << clip.error().detail;
  HANDLE file = CreateFile("C:\\VELMORA\\Velmora.rf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_GT(open_here().size(), before.size()) << "the track, the clip and the file hold descriptors";

  auto waited = run_and_wait({FD_PROBE}, 5'000);
  ASSERT_FALSE(waited.is_error()) << waited.error().detail;
  EXPECT_EQ(waited.value().exit_status, 0);
  // Its stdin and stdout are its own (/dev/null and the answer's pipe).
  EXPECT_EQ(parse(waited.value().output), (std::set<int>{0, 1, 2}));

  const std::string list = (dir / "detached").string();
  ASSERT_FALSE(spawn_detached({FD_PROBE, list}).is_error());
  for (int i = 0; i < 500 && !std::filesystem::exists(list); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(list);
  const std::string detached((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The detached child keeps whatever standard descriptors this run has, and nothing else.
  EXPECT_EQ(parse(detached), standard);

  CloseHandle(file);
  output->halt();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace plat
