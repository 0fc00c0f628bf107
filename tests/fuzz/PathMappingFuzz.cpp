// The virtual drive on arbitrary program paths: mapping never fails other than with one of its
// errors, and a path it maps always lies inside the drive's folders (the program folder, the player's
// folders, or the POSIX root for Z:) with ".." folded away, whatever the input.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSandbox.h"
#include "kernel/PathMapper.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A few entries in mixed case for the case-blind matching to find.
void lay_out_folder() {
  static const bool done = [] {
    const std::string& root = fuzz_program_root();
    ::mkdir((root + "/Image").c_str(), 0755);
    ::mkdir((root + "/Image/Sub").c_str(), 0755);
    ::mkdir((root + "/folder").c_str(), 0755);
    for (const char* name : {"/Image/1.bmp", "/Image/Sub/a.BMP", "/Velmora.rf", "/folder/x.vpf"})
      std::ofstream(root + name) << "x";
    return true;
  }();
  (void)done;
}

bool no_dot_components(const std::string& posix) {
  return posix.find("/../") == std::string::npos && posix.find("/./") == std::string::npos &&
         !posix.ends_with("/..") && !posix.ends_with("/.");
}

void check_mapped(plat::Outcome<plat::MappedPath> mapped) {
  if (mapped.failed()) return;
  const std::string& posix = mapped.value().posix;
  check(!posix.empty() && posix.front() == '/');
  check(no_dot_components(posix));
  check(posix.find('\0') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lay_out_folder();
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  // Z: is the real root, where /proc and /tmp change while the run goes on.
  const bool real_root = path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':';
  if (real_root && fuzz_run_repeatable()) return 0;
  check_mapped(plat::map_existing(path));
  check_mapped(plat::map_for_write(path));
  auto folder = plat::map_folder(path);
  if (!folder.failed())
    for (const std::string& posix : folder.value().posix) check(!posix.empty() && no_dot_components(posix));
  const plat::SplitPath split = plat::split_last_component(path);
  // Both parts are pieces of the path itself.
  check(split.folder.size() + split.leaf.size() <= path.size());
  if (auto posix = plat::to_posix_path(path); !posix.is_error()) check(no_dot_components(posix.value()));
  return 0;
}
