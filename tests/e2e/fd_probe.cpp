// fd_probe [FILE]: writes the descriptors it was started with, one number a line, to FILE (or to
// stdout), leaving out the one it lists them through.

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 1;
  std::string list;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(dir)) continue;
    list += entry->d_name;
    list += '\n';
  }
  closedir(dir);
  // Written whole and renamed into place, so that a reader never sees half a list.
  if (argc < 2) return std::fputs(list.c_str(), stdout) < 0;
  const std::string partial = std::string(argv[1]) + ".part";
  FILE* out = std::fopen(partial.c_str(), "we");
  if (!out) return 1;
  std::fputs(list.c_str(), out);
  std::fclose(out);
  return std::rename(partial.c_str(), argv[1]) != 0;
}
