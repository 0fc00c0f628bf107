/*
 * Checks ImageLoader on BMP files that BmpBuilder makes and the sandbox stores. OpenImageFile
 * validates headers, offsets and file length, and the read methods then fetch the header, the
 * colours and the rows, either as stored or resampled to another size. A refused open has to leave
 * the loader empty. The debug log is part of the contract: bad arguments are reported there, while
 * damaged files and reads from an empty loader are refused silently.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "UtilSandbox.h"
#include "util/app_path.h"
#include "util/image_loader.h"

namespace {

class ImageLoaderTest : public UtilSandbox {
 protected:
  // Writes the picture as Image/<name> and opens it.
  bool open(ImageLoader& loader, const std::vector<std::uint8_t>& bytes, const char* name = "p.bmp") {
    // One test may open several pictures, so the folder can already exist here.
    make_folder("Image");
    write_file(std::string("Image/") + name, bytes);
    return loader.OpenImageFile(path((std::string("Image\\") + name).c_str()));
  }
};

struct HeaderCase {
  const char* what;
  BmpSpec spec;
  bool opens;
  int palette_size;
};

// The fixture already derives from testing::Test through UtilSandbox, so only the parameter
// interface is added; TestWithParam would bring in a second Test base.
class ImageLoaderHeaderTest : public ImageLoaderTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(ImageLoaderHeaderTest, ValidatesTheInformationHeader) {
  const HeaderCase& c = GetParam();
  ImageLoader loader;
  EXPECT_EQ(open(loader, make_bmp(c.spec)), c.opens) << c.what;
  EXPECT_EQ(loader.PaletteSize(), c.opens ? c.palette_size : 0) << c.what;
  const POINT size = loader.GetSize();
  EXPECT_EQ(size.x, c.opens ? c.spec.width : 0) << c.what;
  // The height keeps its sign, so a top-down picture reports -3.
  EXPECT_EQ(size.y, c.opens ? c.spec.height : 0) << c.what;
}

// A colour count of 0 is accepted for 4, 8, 24 and 32 bits, but 1 and 16 bits open only with an
// explicit count; 2 bits and 0 bits are refused even with one. Neither side may exceed 32767 in
// magnitude, and a zero height or a width of zero or less is refused. Run-length data opens here,
// although resampling it later fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLoaderHeaderTest,
    ::testing::Values(HeaderCase{"8-bit", {4, 3, 8, 0, 0, 1, 256}, true, 256},
                      HeaderCase{"8-bit top-down", {4, -3, 8, 0, 0, 1, 256}, true, 256},
                      HeaderCase{"4-bit", {4, 3, 4, 0, 0, 1, 16}, true, 16},
                      HeaderCase{"24-bit", {4, 3, 24, 0, 0, 1, 0}, true, 0},
                      HeaderCase{"32-bit", {4, 3, 32, 0, 0, 1, 0}, true, 0},
                      HeaderCase{"8-bit with 16 colours", {4, 3, 8, 16, 0, 1, 16}, true, 16},
                      HeaderCase{"1-bit without colour count", {4, 3, 1, 0, 0, 1, 2}, false, 0},
                      HeaderCase{"1-bit with colour count", {4, 3, 1, 2, 0, 1, 2}, true, 2},
                      HeaderCase{"16-bit without colour count", {4, 3, 16, 0, 0, 1, 0}, false, 0},
                      HeaderCase{"16-bit with colour count", {4, 3, 16, 3, 0, 1, 3}, true, 3},
                      HeaderCase{"zero width", {0, 3, 8, 0, 0, 1, 256}, false, 0},
                      HeaderCase{"negative width", {-4, 3, 8, 0, 0, 1, 256}, false, 0},
                      HeaderCase{"two planes", {4, 3, 8, 0, 0, 2, 256}, false, 0},
                      HeaderCase{"bit-field masks", {4, 3, 32, 0, 3, 1, 3}, false, 0},
                      HeaderCase{"run-length", {4, 3, 8, 0, 1, 1, 256}, true, 256},
                      HeaderCase{"more colours than any table holds", {4, 3, 8, 257, 0, 1, 257}, false, 0},
                      HeaderCase{"2-bit with colour count", {4, 3, 2, 4, 0, 1, 4}, false, 0},
                      HeaderCase{"no bits", {4, 3, 0, 2, 0, 1, 2}, false, 0},
                      HeaderCase{"largest side", {32767, 1, 8, 2, 0, 1, 2}, true, 2},
                      HeaderCase{"wider than any coordinate", {32768, 1, 8, 2, 0, 1, 2}, false, 0},
                      HeaderCase{"taller than any coordinate", {1, -32768, 8, 2, 0, 1, 2}, false, 0},
                      HeaderCase{"no rows", {4, 0, 8, 0, 0, 1, 256}, false, 0},
                      HeaderCase{"height INT_MIN", {4, INT32_MIN, 24, 0, 0, 1, 0}, false, 0}));

TEST_F(ImageLoaderTest, WrongSignatureOrShortFileRefusedAndPreviousPictureGone) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({4, 3, 8, 0, 0, 1, 256}), "good.bmp"));
  std::vector<std::uint8_t> bad = make_bmp({4, 3, 8, 0, 0, 1, 256});
  bad[0] = 'M';
  bad[1] = 'B';
  EXPECT_FALSE(open(loader, bad, "bad.bmp"));
  // The failed open has also dropped good.bmp, so neither its size nor its name is left.
  EXPECT_EQ(loader.GetSize().x, 0);
  EXPECT_EQ(loader.GetImageFileName(nullptr, 0), 0);
  std::vector<std::uint8_t> cut = make_bmp({4, 3, 8, 0, 0, 1, 256});
  // 30 bytes hold the 14-byte file header and only 16 bytes of the information header.
  cut.resize(30);
  EXPECT_FALSE(open(loader, cut, "cut.bmp"));
  EXPECT_FALSE(loader.OpenImageFile(path("Image\\missing.bmp")));
}

TEST_F(ImageLoaderTest, InvalidPathsAreReported) {
  ImageLoader loader;
  EXPECT_FALSE(loader.OpenImageFile(nullptr));
  EXPECT_EQ(debug_log(), "Nombre de Archivo Invalido\r\n");
  clear_debug_log();
  // The prefix has 11 characters, so the path is 271 long and exceeds the 260 that Windows paths
  // traditionally allow.
  const std::string long_path = "C:\\VELMORA\\" + std::string(260, 'a');
  EXPECT_FALSE(loader.OpenImageFile(long_path.c_str()));
  EXPECT_EQ(debug_log(), "Path Muy Grande\r\n");
}

TEST_F(ImageLoaderTest, GetImageFileNameCopiesOnlyIntoALargeEnoughBuffer) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({2, 2, 24})));
  const std::string expected = std::string(AppPath.ptr()) + "Image\\p.bmp";
  const int needed = static_cast<int>(expected.size()) + 1;
  // The result is the size needed, terminator included, whether or not anything was copied, so a
  // null buffer serves to ask for it.
  EXPECT_EQ(loader.GetImageFileName(nullptr, 260), needed);
  std::vector<char> buffer(260, 'x');
  EXPECT_EQ(loader.GetImageFileName(buffer.data(), needed - 1), needed);
  // One byte too few means no copy at all, not a truncated name.
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(loader.GetImageFileName(buffer.data(), needed), needed);
  EXPECT_EQ(std::string(buffer.data()), expected);
}

TEST_F(ImageLoaderTest, GetDibSizeIsRowsTimesPaddedRow) {
  BITMAPINFOHEADER h{};
  // A row of 3 pixels at 8 bits pads to 4 bytes, and 5 rows give 20 whatever the sign of the
  // height. 33 pixels at 1 bit need two 32-bit words, so 2 rows take 16 bytes. The last product
  // does not fit in 32 bits and has to stop at the maximum instead of wrapping to a small size.
  const struct {
    LONG width, height;
    WORD bits;
    DWORD size;
  } cases[] = {{3, -5, 8, 20}, {3, 5, 8, 20}, {3, 1, 24, 12}, {9, 2, 4, 16}, {33, 2, 1, 16}, {1, 7, 32, 28},
               {0x7FFFFFFF, 0x7FFFFFFF, 32, 0xFFFFFFFFu}};
  for (const auto& c : cases) {
    h.biWidth = c.width;
    h.biHeight = c.height;
    h.biBitCount = c.bits;
    EXPECT_EQ(GetDibSize(&h), c.size) << c.width << "x" << c.height << "x" << c.bits;
  }
}

TEST_F(ImageLoaderTest, ReadsHeaderPaletteAndRowsAsStored) {
  const BmpSpec spec{5, 3, 8, 0, 0, 1, 256};
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp(spec)));
  BITMAPINFOHEADER header;
  ASSERT_TRUE(loader.GetInfoFromFile(&header));
  EXPECT_EQ(header.biWidth, 5);
  EXPECT_EQ(header.biBitCount, 8);

  // 1064 bytes are a 40-byte header and 256 colours of 4 bytes each.
  std::vector<std::uint8_t> block(1064, 0xEE);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  ASSERT_TRUE(loader.FillBitmapInfoStruct(info));
  EXPECT_EQ(std::memcmp(block.data(), info_header(spec).data(), 40), 0);
  // Green is twice the index cut to a byte: 510 becomes 254.
  EXPECT_EQ(info->bmiColors[255].rgbGreen, static_cast<BYTE>(2 * 255));

  RGBQUAD entries[2];
  ASSERT_TRUE(loader.GetFilePaletteEntries(10, 2, entries));
  // The range starts at entry 10, so the second one is entry 11, with red 3 * 11 = 33.
  EXPECT_EQ(entries[0].rgbBlue, 10);
  EXPECT_EQ(entries[1].rgbRed, 33);

  const std::vector<std::uint8_t> file = make_bmp(spec);
  std::vector<std::uint8_t> rows(GetDibSize(&header));
  ASSERT_TRUE(loader.GetDibFromFile(rows.data()));
  // The rows follow the 54 bytes of headers and 1024 bytes of colours.
  EXPECT_TRUE(std::equal(rows.begin(), rows.end(), file.begin() + 54 + 1024));
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ImageLoaderTest, LongerHeadersAndGapsFindTheTableAfterTheHeaderAndTheRowsAtTheDataOffset) {
  // Two rows of three pixels, each with one padding byte.
  const std::vector<std::uint8_t> pixels = {1, 2, 3, 0, 3, 2, 1, 0};
  for (std::uint32_t size : {40u, 108u, 124u}) {
    // The gap separates the end of the table from the data offset: a 124-byte header, 4 colours
    // and a gap of 6 put the rows at 14 + 124 + 16 + 6 = 160. A loader that assumed the rows
    // follow the table would read the filler.
    for (std::uint32_t gap : {0u, 6u}) {
      BmpSpec spec{3, 2, 8, 4, 0, 1, 4};
      spec.header_size = size;
      spec.gap = gap;
      ImageLoader loader;
      ASSERT_TRUE(open(loader, make_bmp(spec, pixels))) << size << "+" << gap;
      std::vector<std::uint8_t> block(1064, 0xEE);
      auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
      ASSERT_TRUE(loader.FillBitmapInfoStruct(info));
      // The block is what the DIB code reads: a 40-byte header, the table right behind it.
      EXPECT_EQ(info->bmiHeader.biSize, 40u);
      EXPECT_EQ(info->bmiColors[3].rgbGreen, 6);
      // Byte 56 is the first one after four colours; it must keep its filler, because only the
      // entries in the file may be written.
      EXPECT_EQ(block[40 + 16], 0xEE);
      std::vector<std::uint8_t> rows(8);
      ASSERT_TRUE(loader.GetDibFromFile(rows.data()));
      EXPECT_EQ(rows, pixels);
      std::vector<std::uint8_t> wide(16);
      // Going from 3 to 6 pixels repeats each pixel, and each 6-byte row is padded to 8.
      ASSERT_TRUE(loader.GetDibFromFile(6, 2, wide.data()));
      EXPECT_EQ(wide, (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 0, 0, 3, 3, 2, 2, 1, 1, 0, 0}));
    }
  }
}

TEST_F(ImageLoaderTest, OtherHeaderSizesAndDataOffsetsOutsideTheFileAreRefused) {
  // 0x10028 has 40 in its low 16 bits, so it passes only if the size is compared in less than its
  // full width.
  for (std::uint32_t size : {0u, 12u, 39u, 41u, 56u, 64u, 0x10028u, 0xFFFFFFFFu}) {
    BmpSpec spec{3, 2, 24};
    spec.header_size = size;
    ImageLoader loader;
    EXPECT_FALSE(open(loader, make_bmp(spec))) << size;
  }
  const std::vector<std::uint8_t> good = make_bmp({3, 2, 8, 4, 0, 1, 4});
  // The table ends at 54 + 16 = 70 and the file at 78. Offsets 54 and 69 point into the table, 71
  // leaves 7 of the 8 bytes the rows need, and the last one lies far beyond the end.
  for (std::uint32_t offset : {0u, 54u, 54u + 15u, static_cast<std::uint32_t>(good.size()) - 7u, 0xFFFFFFF0u}) {
    std::vector<std::uint8_t> file = good;
    std::memcpy(file.data() + 10, &offset, 4);
    ImageLoader loader;
    EXPECT_FALSE(open(loader, file)) << offset;
  }
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ImageLoaderTest, PictureWithoutColourTableFillsItsInfoBlock) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({2, 2, 24})));
  // A plain BITMAPINFO has room for one colour only, which is enough because this picture has no
  // table to copy.
  BITMAPINFO info;
  EXPECT_TRUE(loader.FillBitmapInfoStruct(&info));
  EXPECT_EQ(info.bmiHeader.biBitCount, 24);
  RGBQUAD entry;
  EXPECT_FALSE(loader.GetFilePaletteEntries(0, 0, &entry));
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ImageLoaderTest, PaletteRangeChecks) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({2, 2, 4, 0, 0, 1, 16})));
  RGBQUAD entries[16];
  // The range has to end within the 16 entries: 15 + 1 is accepted, 15 + 2 is not. Asking for no
  // entries returns false but is not reported, unlike a negative count.
  const struct {
    int first, count;
    bool null_out;
    bool result;
    const char* log;
  } cases[] = {{0, 16, false, true, ""},
               {15, 1, false, true, ""},
               {15, 2, false, false, "Valor invalido\r\n"},
               {-1, 1, false, false, "Valor invalido\r\n"},
               {0, -1, false, false, "Valor invalido\r\n"},
               {0, 0, false, false, ""},
               {0, 1, true, false, "puntero invalido\r\n"}};
  for (const auto& c : cases) {
    clear_debug_log();
    EXPECT_EQ(loader.GetFilePaletteEntries(c.first, c.count, c.null_out ? nullptr : entries), c.result)
        << c.first << "," << c.count;
    EXPECT_EQ(debug_log(), c.log) << c.first << "," << c.count;
  }
}

TEST_F(ImageLoaderTest, NullOutputsAndBadSizesAreReported) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({2, 2, 8, 0, 0, 1, 256})));
  EXPECT_FALSE(loader.GetInfoFromFile(nullptr));
  EXPECT_FALSE(loader.FillBitmapInfoStruct(nullptr));
  EXPECT_FALSE(loader.GetDibFromFile(nullptr));
  EXPECT_FALSE(loader.GetDibFromFile(2, 2, nullptr));
  // Each of the four calls adds one line, so none of them may report twice or stay silent.
  EXPECT_EQ(debug_log(), "Puntero Invalido\r\nPuntero Invalido\r\nPuntero Invalido\r\nPuntero Invalido\r\n");
  clear_debug_log();
  std::uint8_t rows[64];
  EXPECT_FALSE(loader.GetDibFromFile(0, 2, rows));
  EXPECT_FALSE(loader.GetDibFromFile(2, 0, rows));
  EXPECT_EQ(debug_log(), "Valores Invalidos\r\nValores Invalidos\r\n");
}

TEST_F(ImageLoaderTest, EmptyLoaderRefusesEveryReadSilently) {
  ImageLoader loader;
  BITMAPINFOHEADER header;
  std::uint8_t buffer[1064];
  EXPECT_FALSE(loader.GetInfoFromFile(&header));
  EXPECT_FALSE(loader.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(buffer)));
  EXPECT_FALSE(loader.GetFilePaletteEntries(0, 1, reinterpret_cast<RGBQUAD*>(buffer)));
  EXPECT_FALSE(loader.GetDibFromFile(buffer));
  EXPECT_FALSE(loader.GetDibFromFile(1, 1, buffer));
  // With no picture open, the null pointer is not reported either: the check for an open file
  // comes first.
  EXPECT_FALSE(loader.GetInfoFromFile(nullptr));
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ImageLoaderTest, ResamplingRefusesDepthsWithoutRowConversion) {
  // Depths of 1 and 16 bits are refused with a message, run-length data without one. All three
  // files open normally, so the refusal comes from the resampling call.
  const struct {
    BmpSpec spec;
    const char* log;
  } cases[] = {{{8, 2, 1, 2, 0, 1, 2}, "esta funcion no soporta estos formatos\r\n"},
               {{8, 2, 16, 1, 0, 1, 1}, "esta funcion no soporta estos formatos\r\n"},
               {{8, 2, 8, 0, 1, 1, 256}, ""}};  // run-length compressed
  for (const auto& c : cases) {
    ImageLoader loader;
    ASSERT_TRUE(open(loader, make_bmp(c.spec)));
    clear_debug_log();
    std::vector<std::uint8_t> rows(1024, 0xAB);
    EXPECT_FALSE(loader.GetDibFromFile(4, 2, rows.data())) << c.spec.bits;
    EXPECT_EQ(debug_log(), c.log) << c.spec.bits;
    // A refused call must not have started writing rows.
    EXPECT_EQ(rows[0], 0xAB);
  }
}

TEST_F(ImageLoaderTest, ThirtyTwoBitsIsReportedButResampled) {
  std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  ImageLoader loader;
  ASSERT_TRUE(open(loader, make_bmp({2, 1, 32}, pixels)));
  std::uint8_t out[16] = {};
  EXPECT_TRUE(loader.GetDibFromFile(4, 1, out));
  // The message does not mean failure for this depth: the call returns true and repeats each
  // 4-byte pixel, turning 2 pixels into 4.
  EXPECT_EQ(debug_log(), "esta funcion no soporta estos formatos\r\n");
  const std::uint8_t expected[16] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8};
  EXPECT_EQ(std::memcmp(out, expected, 16), 0);
}

TEST_F(ImageLoaderTest, FileTooShortForItsRowsIsRefused) {
  std::vector<std::uint8_t> file = make_bmp({4, 10, 24});
  // A row of 4 pixels at 24 bits takes 12 bytes, so the rows need 120; a single missing byte is
  // enough for a refusal.
  file.pop_back();
  ImageLoader loader;
  EXPECT_FALSE(open(loader, file));
  EXPECT_EQ(loader.GetSize().x, 0);
}

TEST_F(ImageLoaderTest, RowsCutAfterOpeningFailTheReads) {
  std::vector<std::uint8_t> file = make_bmp({4, 10, 24});
  ImageLoader loader;
  ASSERT_TRUE(open(loader, file));
  // 100 of the 120 row bytes remain, which is eight full rows and a third of the ninth.
  file.resize(file.size() - 20);
  // The file is replaced while the loader is open, so the failures below show that rows are read
  // from disk on demand and a short read is noticed.
  write_file("Image/p.bmp", file);
  std::vector<std::uint8_t> rows(12 * 10);
  EXPECT_FALSE(loader.GetDibFromFile(4, 10, rows.data()));
  BITMAPINFOHEADER header;
  // The header lies before the cut and can still be read.
  ASSERT_TRUE(loader.GetInfoFromFile(&header));
  std::vector<std::uint8_t> whole(GetDibSize(&header));
  EXPECT_FALSE(loader.GetDibFromFile(whole.data()));
}

}  // namespace
