#pragma once
// An open POSIX file descriptor, closed when it goes out of scope.

#include <unistd.h>

namespace plat {

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
  int get() const { return m_fd; }
  // Gives up ownership: the caller closes it.
  int release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  // Closes now, for callers that must see the result of the close.
  int close() {
    int fd = m_fd;
    m_fd = -1;
    return ::close(fd);
  }

 private:
  int m_fd;
};

}  // namespace plat
