/*
 * Packs bitmap records into an archive, opens it through the resource file functions and checks
 * the image blocks that LoadResourceImage returns, or the debug message when there is none. An
 * archive is the records, then one 16-byte directory entry per record, then a 4-byte count, so
 * several tests patch bytes counted back from the end. The open archive is state shared by the
 * whole process: it must be opened before a load and closed before it can be opened again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "BmpBuilder.h"
#include "UtilSandbox.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace {

// Logged when an id is not in the directory, which includes a directory left empty by a missing or
// malformed archive.
const char* const NOT_REGISTERED = "este bitmap no esta registrado en el .rf\r\n";

class ResourceFileTest : public UtilSandbox {
 protected:
  void TearDown() override {
    // Closing comes before the base class deletes the folder. An archive left open would make the
    // next test's open count as a second one.
    CloseResourceFile();
    UtilSandbox::TearDown();
  }

  void write_archive(const std::vector<rfpack::Record>& records) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(rfpack::build_archive(records, &bytes, &error)) << error;
    write_file("Velmora.rf", bytes);
  }

  void open_archive() {
    OpenResourceFile(path("Velmora.rf"));
    // Drops anything logged while opening, so later checks see only messages from loads. Tests
    // about the opening messages call OpenResourceFile themselves.
    clear_debug_log();
  }

  // Loads `id` and checks the block against the record: header, `colours` entries, rows at 1064.
  static void expect_block(DWORD id, const std::vector<std::uint8_t>& record, int colours) {
    HIMAGE image = LoadResourceImage(id);
    ASSERT_NE(image, nullptr) << id;
    const BYTE* block = reinterpret_cast<const BYTE*>(image);
    const DWORD image_size = ImageHeader(image)->biSizeImage;
    // Pixels start at 1064 whatever the colour count: 40 header bytes plus room for 256 entries of
    // 4 bytes.
    EXPECT_EQ(GlobalSize(image), HIMAGE_PIXEL_OFFSET + image_size);
    EXPECT_EQ(std::memcmp(block, record.data(), 40), 0);
    EXPECT_EQ(std::memcmp(block + 40, record.data() + 40, 4 * colours), 0);
    // With 16 colours, table bytes 64 to 1023 must be zero.
    for (int i = 4 * colours; i < 1024; ++i) ASSERT_EQ(block[40 + i], 0) << "unused colour byte " << i;
    // In the record the pixels follow the real table directly, at byte 104 for 16 colours, so
    // loading moves them to the fixed offset.
    EXPECT_EQ(std::memcmp(block + HIMAGE_PIXEL_OFFSET, record.data() + 40 + 4 * colours, image_size), 0);
    // The caller owns the returned block and frees it.
    GlobalFree(image);
  }
};

TEST_F(ResourceFileTest, LoadsRecordsIntoTheImageLayout) {
  const auto eight = make_record({5, 3, 8, 256, 0, 1, 256});
  const auto sixteen_colours = make_record({7, 2, 8, 16, 0, 1, 16});
  const auto true_colour = make_record({3, -4, 24});
  // The ids are out of numeric order, so the lookup may not rely on a sorted directory.
  write_archive({{104, eight}, {6000, true_colour}, {300, sixteen_colours}});
  open_archive();
  expect_block(104, eight, 256);
  expect_block(6000, true_colour, 0);
  expect_block(300, sixteen_colours, 16);
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ResourceFileTest, FirstDirectoryEntryWinsAndUnusedBytesAreIgnored) {
  const auto first = make_record({2, 2, 8, 256, 0, 1, 256});
  const auto second = make_record({4, 4, 24});
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(rfpack::build_archive({{1, first}, {2, second}}, &bytes, &error)) << error;
  // Directory: two 16-byte entries before the count. Give the second entry the first one's id and
  // fill both unused words.
  const std::size_t directory = bytes.size() - 4 - 32;
  std::memcpy(&bytes[directory + 16], &bytes[directory], 4);
  std::memset(&bytes[directory + 4], 0xFF, 4);
  std::memset(&bytes[directory + 20], 0xFF, 4);
  write_file("Velmora.rf", bytes);
  open_archive();
  expect_block(1, first, 256);
  // Id 2 was overwritten, so its record is still in the file but can no longer be reached.
  EXPECT_EQ(LoadResourceImage(2), nullptr);
  EXPECT_EQ(debug_log(), NOT_REGISTERED);
}

TEST_F(ResourceFileTest, WriterLaysOutSixteenByteEntriesAndTheCount) {
  const auto a = make_record({1, 1, 24});
  const auto b = make_record({2, 1, 24});
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(rfpack::build_archive({{0x01020304, a}, {7, b}}, &bytes, &error)) << error;
  ASSERT_EQ(bytes.size(), a.size() + b.size() + 32 + 4);
  const std::uint8_t* entry = &bytes[a.size() + b.size()];
  // An entry is a little-endian id, an unused word and a 64-bit offset. The second offset equals
  // the first record's size, because records are packed without gaps.
  const std::uint8_t expected[36] = {4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     7, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(a.size()), 0, 0, 0, 0, 0, 0, 0,
                                     2, 0, 0, 0};
  EXPECT_EQ(std::memcmp(entry, expected, 36), 0);
}

TEST_F(ResourceFileTest, WriterRefusesDuplicatesAndShortRecords) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(rfpack::build_archive({{5, make_record({1, 1, 24})}, {5, make_record({1, 1, 24})}}, &bytes, &error));
  EXPECT_NE(error.find("twice"), std::string::npos);
  // One byte short of a 40-byte header.
  EXPECT_FALSE(rfpack::build_archive({{6, std::vector<std::uint8_t>(39)}}, &bytes, &error));
  EXPECT_FALSE(rfpack::build_archive(std::vector<rfpack::Record>(65536, rfpack::Record{0, {}}), &bytes, &error));
  // An empty record list is valid, as the empty archive below shows, so the missing folder is what
  // fails here.
  EXPECT_FALSE(rfpack::write_archive(posix("no/such/folder/x.rf"), {}, &error));
}

TEST_F(ResourceFileTest, EmptyArchiveOpensAndFindsNothing) {
  write_archive({});
  OpenResourceFile(path("Velmora.rf"));
  EXPECT_EQ(debug_log(), "");
  EXPECT_EQ(LoadResourceImage(104), nullptr);
  EXPECT_EQ(debug_log(), NOT_REGISTERED);
}

TEST_F(ResourceFileTest, MissingArchiveReportsAndEveryLoadFails) {
  OpenResourceFile(path("Velmora.rf"));
  EXPECT_EQ(debug_log(), "el archivo especificado no se encontro\r\n");
  clear_debug_log();
  // A failed open still counts as declared, so the load reports an unregistered id rather than an
  // undeclared archive.
  EXPECT_EQ(LoadResourceImage(104), nullptr);
  EXPECT_EQ(debug_log(), NOT_REGISTERED);
}

TEST_F(ResourceFileTest, LoadBeforeOpeningAndSecondOpenAreReported) {
  EXPECT_EQ(LoadResourceImage(104), nullptr);
  EXPECT_EQ(debug_log(), "no ha sido declarado el .rf\r\n");
  write_archive({{104, make_record({1, 1, 24})}});
  open_archive();
  OpenResourceFile(path("Velmora.rf"));
  EXPECT_EQ(debug_log(), "el path debe ser declarado una vez\r\n");
  // The refused second open leaves the first archive usable.
  HIMAGE image = LoadResourceImage(104);
  EXPECT_NE(image, nullptr);
  GlobalFree(image);
  CloseResourceFile();
  clear_debug_log();
  // Closing returns to the state before any open, with the same message.
  EXPECT_EQ(LoadResourceImage(104), nullptr);
  EXPECT_EQ(debug_log(), "no ha sido declarado el .rf\r\n");
}

TEST_F(ResourceFileTest, ArchiveIsHeldWithoutSharing) {
  write_archive({});
  open_archive();
  // The request offers to share reading, yet fails because the archive's own handle allows no
  // sharing.
  HANDLE other = CreateFile(path("Velmora.rf"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
}

TEST_F(ResourceFileTest, CountThatDoesNotFitTheFileLeavesTheDirectoryEmpty) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(rfpack::build_archive({{104, make_record({1, 1, 24})}}, &bytes, &error));
  // The count is the last four bytes, low byte first: 0x03E8 is 1000, which would need 16000
  // directory bytes.
  bytes[bytes.size() - 4] = 0xE8;  // 1000 entries claimed
  bytes[bytes.size() - 3] = 0x03;
  write_file("Velmora.rf", bytes);
  open_archive();
  EXPECT_EQ(LoadResourceImage(104), nullptr);
  EXPECT_EQ(debug_log(), NOT_REGISTERED);
  // Without this the next open would be refused as a second declaration.
  CloseResourceFile();
  write_file("Velmora.rf", {1, 2});  // not even a count
  open_archive();
  EXPECT_EQ(LoadResourceImage(104), nullptr);
}

struct BadRecordCase {
  const char* what;
  std::size_t offset;  // byte of the record to change (little-endian u32)
  std::uint32_t value;
};

// Each case overwrites four bytes of one valid 4x4 8-bit record, so a single header change is what
// makes it unloadable.
class ResourceFileBadRecordTest : public ResourceFileTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(ResourceFileBadRecordTest, InconsistentRecordIsNotLoaded) {
  const BadRecordCase& c = GetParam();
  auto record = make_record({4, 4, 8, 256, 0, 1, 256});
  std::memcpy(&record[c.offset], &c.value, 4);
  write_archive({{9, record}, {10, make_record({1, 1, 24})}});
  open_archive();
  EXPECT_EQ(LoadResourceImage(9), nullptr) << c.what;
  // A bad record must not spoil its neighbours: record 10 still loads from the same archive.
  HIMAGE next = LoadResourceImage(10);
  EXPECT_NE(next, nullptr) << c.what;
  GlobalFree(next);
}

// Offsets follow BITMAPINFOHEADER. The four pixel rows take 16 bytes, so an image size of 15 is
// one short. The value 0x00080002 at offset 12 sets two planes while keeping the bit count at 8.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceFileBadRecordTest,
                         ::testing::Values(BadRecordCase{"more than 256 colours", 32, 257},
                                           BadRecordCase{"image size below its rows", 20, 15},
                                           BadRecordCase{"image size beyond the file", 20, 0x10000000},
                                           BadRecordCase{"negative width", 4, 0xFFFFFFFC},
                                           BadRecordCase{"width 100 000", 4, 100000},
                                           BadRecordCase{"height 100 000", 8, 100000},
                                           BadRecordCase{"height INT_MIN", 8, 0x80000000},
                                           BadRecordCase{"no rows", 8, 0},
                                           BadRecordCase{"header size 0", 0, 0},
                                           BadRecordCase{"header size 12", 0, 12},
                                           BadRecordCase{"header size 0x10028", 0, 0x10028},
                                           BadRecordCase{"header size 0xFFFFFFFF", 0, 0xFFFFFFFF},
                                           BadRecordCase{"two planes", 12, 0x00080002},
                                           BadRecordCase{"bit count 0", 14, 0},
                                           BadRecordCase{"bit count 7", 14, 7},
                                           BadRecordCase{"bit-field masks", 16, 3},
                                           BadRecordCase{"1000 colours", 32, 1000}));

TEST_F(ResourceFileTest, LongerHeadersKeepTheirTableBehindThem) {
  // These are the sizes of the V4 and V5 bitmap headers.
  for (std::uint32_t size : {108u, 124u}) {
    BmpSpec spec{4, 2, 8, 3, 0, 1, 3};
    spec.header_size = size;
    const auto record = make_record(spec);
    write_archive({{7, record}});
    open_archive();
    HIMAGE image = LoadResourceImage(7);
    ASSERT_NE(image, nullptr) << size;
    const BYTE* block = reinterpret_cast<const BYTE*>(image);
    // The loaded block keeps only the first 40 header bytes and its size field is rewritten to
    // match, so the comparison below starts at byte 4.
    EXPECT_EQ(ImageHeader(image)->biSize, 40u);
    EXPECT_EQ(std::memcmp(block + 4, record.data() + 4, 36), 0);
    // Three colours take 12 bytes and are read from behind the full header, not from byte 40. The
    // two 4-byte rows follow them.
    EXPECT_EQ(std::memcmp(block + 40, record.data() + size, 12), 0);
    EXPECT_EQ(std::memcmp(block + HIMAGE_PIXEL_OFFSET, record.data() + size + 12, 8), 0);
    GlobalFree(image);
    CloseResourceFile();
  }
}

TEST_F(ResourceFileTest, OffsetBeyondTheFileIsNotLoaded) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(rfpack::build_archive({{3, make_record({1, 1, 24})}}, &bytes, &error));
  // Byte 12 of the entry is the lowest byte of the offset's upper half, so this adds 4 GiB. A
  // reader that used only the lower 32 bits would still find the record.
  bytes[bytes.size() - 4 - 16 + 12] = 1;  // high word of the offset
  write_file("Velmora.rf", bytes);
  open_archive();
  EXPECT_EQ(LoadResourceImage(3), nullptr);
}

}  // namespace
