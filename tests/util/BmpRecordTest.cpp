/*
 * Checks that rfpack::record_from_bmp turns a BMP file into an archive record. The expected bytes
 * come from make_record with the same spec, so headers, colours and rows are compared in one go,
 * and damaged or unsupported files must be refused with a message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "BmpRecord.h"

namespace {

struct RecordCase {
  const char* what;
  BmpSpec file;
  std::uint32_t colours;  // biClrUsed the record must carry
};

class BmpRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BmpRecordTest, DropsTheFileHeaderAndFillsTheCounts) {
  const RecordCase& c = GetParam();
  std::vector<std::uint8_t> record;
  std::string error;
  ASSERT_TRUE(rfpack::record_from_bmp(make_bmp(c.file), &record, &error)) << c.what << ": " << error;
  // Only the colour count may differ from the file: a count of 0 becomes the full table of the
  // depth, 16 for 4 bits, while an explicit 16 at 8 bits stays 16 and 24 bits stays 0.
  BmpSpec expected = c.file;
  expected.clr_used = c.colours;
  EXPECT_EQ(record, make_record(expected)) << c.what;
}

// The braces fill BmpSpec in order: width, height, bits, clr_used, compression, planes,
// palette_entries.
INSTANTIATE_TEST_SUITE_P(Cases, BmpRecordTest,
                         ::testing::Values(RecordCase{"8-bit", {5, 3, 8, 0, 0, 1, 256}, 256},
                                           RecordCase{"8-bit, 16 colours", {5, 3, 8, 16, 0, 1, 16}, 16},
                                           RecordCase{"4-bit top-down", {3, -2, 4, 0, 0, 1, 16}, 16},
                                           RecordCase{"1-bit", {9, 2, 1, 0, 0, 1, 2}, 2},
                                           RecordCase{"24-bit", {3, 3, 24}, 0}));

TEST(BmpRecordLargerHeaderTest, KeepsOnlyTheFortyByteHeader) {
  const BmpSpec spec{2, 2, 24};
  std::vector<std::uint8_t> file = make_bmp(spec);
  // Offset 54 is the end of the 14-byte file header and the 40-byte information header; 84 more
  // bytes make the latter 124.
  file.insert(file.begin() + 54, 84, 0x77);  // a 124-byte header
  // biSize and the data offset are patched through their low bytes alone, which is enough because
  // 124 and 138 both fit in one byte.
  file[14] = 124;
  file[10] = 54 + 84;
  std::vector<std::uint8_t> record;
  std::string error;
  ASSERT_TRUE(rfpack::record_from_bmp(file, &record, &error)) << error;
  EXPECT_EQ(record, make_record(spec));
}

TEST(BmpRecordRefusalTest, RefusesWhatTheArchiveCannotHold) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"not BM", [] { auto f = make_bmp({2, 2, 24}); f[0] = 'X'; return f; }()},
      {"compressed", make_bmp({2, 2, 8, 0, 1, 1, 256})},
      {"two planes", make_bmp({2, 2, 8, 0, 0, 2, 256})},
      {"zero width", make_bmp({0, 2, 24})},
      {"more than 256 colours", make_bmp({2, 2, 8, 300, 0, 1, 300})},
      {"rows cut short", [] { auto f = make_bmp({4, 4, 24}); f.resize(f.size() - 1); return f; }()},
      {"table cut short", [] { auto f = make_bmp({4, 4, 8, 0, 0, 1, 256}); f.resize(100); return f; }()},
  };
  // The last file keeps 100 bytes: 54 of headers and 46 of the 1024 its colour table needs.
  for (const auto& c : cases) {
    std::vector<std::uint8_t> record;
    std::string error;
    EXPECT_FALSE(rfpack::record_from_bmp(c.file, &record, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
