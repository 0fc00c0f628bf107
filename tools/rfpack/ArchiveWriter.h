#pragma once
// Writes a resource archive (Velmora.rf): the records one after another, then the directory of
// 16-byte entries (u32 id, 4 unused bytes, u64 absolute offset, little-endian) and the u32 entry
// count. A record is a 40-byte BITMAPINFOHEADER, biClrUsed colour entries and the pixel rows, with no
// file header. Used by the asset generator and by tests that need an archive.

#include <cstdint>
#include <string>
#include <vector>

namespace rfpack {

struct Record {
  std::uint32_t id;
  std::vector<std::uint8_t> dib;  // header + colour table + pixels, exactly as stored
};

// Writes the archive at `path` (replacing it). Returns false with a message in `error` on failure
// (an id given twice, more than 65535 records, a record too short to hold its header, I/O errors).
bool write_archive(const std::string& path, const std::vector<Record>& records, std::string* error);

// The archive's bytes, as write_archive would store them.
bool build_archive(const std::vector<Record>& records, std::vector<std::uint8_t>* out, std::string* error);

}  // namespace rfpack
