#pragma once
// A FIFO in place of a file, for tests of reads that must refuse it without waiting for a writer.
// Should the code under test wait in open() after all, a writer comes after a patience and lets it
// go, so such a test fails instead of hanging the suite.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test_fifo {

class StuckFifo {
 public:
  explicit StuckFifo(std::string path) : m_path(std::move(path)) { m_made = ::mkfifo(m_path.c_str(), 0600) == 0; }
  ~StuckFifo() { ::unlink(m_path.c_str()); }
  StuckFifo(const StuckFifo&) = delete;
  StuckFifo& operator=(const StuckFifo&) = delete;

  bool made() const { return m_made; }

  // Runs `reader`; true when it returned without the writer's help.
  bool returns_by_itself(const std::function<void()>& reader, int patience_ms = 3000) {
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread writer([&] {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
      while (!done && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // A non-blocking writer's open succeeds only while a reader waits in its own open.
      while (!done) {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          rescued = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    reader();
    done = true;
    writer.join();
    return !rescued;
  }

 private:
  std::string m_path;
  bool m_made = false;
};

}  // namespace test_fifo
