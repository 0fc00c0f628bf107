// rfpack OUTPUT ID=PICTURE.bmp ...: packs BMP pictures into a resource archive under the given ids.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "BmpRecord.h"

// Exit status 2 marks malformed arguments, 1 a file that could not be opened, converted or
// written.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rfpack OUTPUT.rf [ID=PICTURE.bmp ...]\n");
    return 2;
  }
  // With no pictures given the loop is skipped and the archive holds just its four-byte count of
  // zero.
  std::vector<rfpack::Record> records;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto equals = argument.find('=');
    char* end = nullptr;
    const unsigned long id = equals == std::string::npos ? 0 : std::strtoul(argument.c_str(), &end, 10);
    // The number must end exactly at the first '=', so "12x=a.bmp" is refused, while a later '='
    // stays part of the file name.
    if (equals == std::string::npos || equals == 0 || end != argument.c_str() + equals || id > 0xFFFFFFFFul) {
      std::fprintf(stderr, "rfpack: expected ID=PICTURE.bmp, got '%s'\n", argv[i]);
      return 2;
    }
    const std::string file = argument.substr(equals + 1);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "rfpack: cannot open %s\n", file.c_str());
      return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rfpack::Record record{static_cast<std::uint32_t>(id), {}};
    std::string error;
    if (!rfpack::record_from_bmp(bmp, &record.dib, &error)) {
      std::fprintf(stderr, "rfpack: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
    records.push_back(std::move(record));
  }
  // Reached only once every picture has been converted, so a bad one ends the run before the
  // output is opened.
  std::string error;
  if (!rfpack::write_archive(argv[1], records, &error)) {
    std::fprintf(stderr, "rfpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
