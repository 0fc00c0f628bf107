#include "FuzzSandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "kernel/Folders.h"

namespace {

// Never destroyed: the exit handler that removes the folder runs after static destructors.
const std::string& program_folder() {
  static const std::string* folder = [] {
    // Under TMPDIR: the runners point it at a sandbox they remove, so that a crashed run, which
    // never reaches the exit handler, leaves nothing behind either. A bounded run names the folder
    // itself (VELMORA_FUZZ_PROGRAM): a random name would change what the path code walks through,
    // and with it the coverage, so that two runs of one seed would differ.
    const char* fixed = std::getenv("VELMORA_FUZZ_PROGRAM");
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/velmora_fuzz_XXXXXX";
    if (fixed != nullptr && *fixed != '\0') {
      pattern = fixed;
      if (::mkdir(pattern.c_str(), 0755) != 0) {
        std::perror(pattern.c_str());
        std::abort();
      }
    } else if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    auto* root = new std::string(pattern);
    plat::set_folders(plat::Folders{*root, *root + "/config", *root + "/data"});
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(program_folder(), ignored);
    });
    return root;
  }();
  return *folder;
}

}  // namespace

const std::string& fuzz_program_root() { return program_folder(); }

bool fuzz_run_repeatable() {
  const char* fixed = std::getenv("VELMORA_FUZZ_PROGRAM");
  return fixed != nullptr && *fixed != '\0';
}

std::string fuzz_input_file(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string real = program_folder() + "/" + name;
  const int fd = open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) {
    std::perror(real.c_str());
    std::abort();
  }
  return std::string("C:\\VELMORA\\") + name;
}
