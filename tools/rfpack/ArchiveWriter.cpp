/*
 * Builds the whole archive in memory, then stores it with one write. Record offsets are noted
 * while the data is appended and become the directory behind it. The count comes last, so a reader
 * can start at the final four bytes and step back 16 bytes per entry.
 */
#include "ArchiveWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace rfpack {
namespace {

constexpr std::size_t HEADER_BYTES = 40;
constexpr std::size_t MAX_RECORDS = 65535;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_u64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  put_u32(out, static_cast<std::uint32_t>(v));
  put_u32(out, static_cast<std::uint32_t>(v >> 32));
}

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool build_archive(const std::vector<Record>& records, std::vector<std::uint8_t>* out, std::string* error) {
  if (records.size() > MAX_RECORDS) return fail(error, "more than 65535 records");
  std::unordered_set<std::uint32_t> ids;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint64_t> offsets;
  for (const Record& record : records) {
    if (!ids.insert(record.id).second) return fail(error, "id " + std::to_string(record.id) + " given twice");
    if (record.dib.size() < HEADER_BYTES) {
      return fail(error, "record " + std::to_string(record.id) + " is shorter than its header");
    }
    // The buffer starts empty, so its size is the record's offset in the file: records of 100 and
    // 60 bytes get offsets 0 and 100, the directory starts at 160 and the count sits at 192.
    offsets.push_back(bytes.size());
    bytes.insert(bytes.end(), record.dib.begin(), record.dib.end());
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    put_u32(bytes, records[i].id);
    put_u32(bytes, 0);
    put_u64(bytes, offsets[i]);
  }
  put_u32(bytes, static_cast<std::uint32_t>(records.size()));
  *out = std::move(bytes);
  return true;
}

bool write_archive(const std::string& path, const std::vector<Record>& records, std::string* error) {
  std::vector<std::uint8_t> bytes;
  // Building first means that a rejected record leaves a file already at this path untouched.
  if (!build_archive(records, &bytes, error)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return fail(error, "cannot create " + path + ": " + std::strerror(errno));
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    return fail(error, "cannot write " + path + ": " + std::strerror(errno));
  }
  // Buffered bytes may be written out only here, so the close is checked too; release() keeps the
  // unique_ptr from closing the file a second time.
  if (std::fclose(file.release()) != 0) return fail(error, "cannot write " + path + ": " + std::strerror(errno));
  return true;
}

}  // namespace rfpack
