#include "gdi/PngDecoder.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "gdi/PictureFile.h"
#include "win32/kernel.h"

namespace plat {
namespace {

// The most an ancillary chunk (text, colour profile) may take, and how many of them are kept. No
// chunk can hold more than the file does, so a smaller file lowers the first.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = 8u << 20;
constexpr png_uint_32 MAX_KEPT_CHUNKS = 1000;
// libpng allocates a text chunk's buffer at the length the chunk claims before reading it: no block
// may be larger than a chunk may be, plus what rows of the widest picture and zlib take.
constexpr png_alloc_size_t WORKING_BYTES = 1u << 20;

png_voidp allocate(png_structp png, png_alloc_size_t size) {
  return size <= *static_cast<const png_alloc_size_t*>(png_get_mem_ptr(png)) ? std::malloc(size) : nullptr;
}
void release(png_structp, png_voidp block) { std::free(block); }

void read_bytes(png_structp png, png_bytep out, std::size_t count) {
  if (std::fread(out, 1, count, static_cast<std::FILE*>(png_get_io_ptr(png))) != count) png_error(png, "file cut short");
}

[[noreturn]] void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Damage libpng can read past (a bad check sum of a text chunk) is said nowhere.
void on_warning(png_structp, png_const_charp) {}

struct Rows {
  std::vector<std::uint8_t> bgra;  // one row, or every row of an interlaced picture
  std::vector<std::uint8_t> bgr;
};

// Only libpng's structures and plain values live in this frame, so its error's jump back skips
// nothing of ours; the buffers are the caller's.
DWORD decode(png_structp png, png_infop info, png_alloc_size_t chunk_bytes, PictureSink& sink, Rows& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return ERROR_INVALID_DATA;
  png_set_user_limits(png, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
  png_set_chunk_malloc_max(png, chunk_bytes);
  png_set_chunk_cache_max(png, MAX_KEPT_CHUNKS);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const PictureSize size{static_cast<int>(width), static_cast<int>(height)};
  if (const DWORD refused = sink.start(size, size)) return refused;
  // Every kind of PNG as 8-bit B, G, R, A.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t row_bytes = std::size_t{width} * 4;
  if (png_get_rowbytes(png, info) != row_bytes) return ERROR_INVALID_DATA;
  const std::size_t kept_rows = passes > 1 ? height : 1;
  try {
    rows.bgra.resize(row_bytes * kept_rows);
    rows.bgr.resize(std::size_t{width} * 3);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint8_t* row = rows.bgra.data() + (passes > 1 ? y * row_bytes : 0);
      png_read_row(png, row, nullptr);
      if (passes == 1) {
        lay_over_white(row, rows.bgr.data(), size.width);
        sink.row(rows.bgr.data());
      }
    }
  for (png_uint_32 y = 0; passes > 1 && y < height; ++y) {
    lay_over_white(rows.bgra.data() + y * row_bytes, rows.bgr.data(), size.width);
    sink.row(rows.bgr.data());
  }
  return 0;
}

}  // namespace

DWORD decode_png(std::FILE* file, PictureSink& sink) {
  struct stat st {};
  const png_alloc_size_t chunk_bytes =
      ::fstat(::fileno(file), &st) == 0 && st.st_size > 0
          ? std::min<png_alloc_size_t>(MAX_CHUNK_BYTES, static_cast<png_alloc_size_t>(st.st_size))
          : MAX_CHUNK_BYTES;
  png_alloc_size_t largest_block = chunk_bytes + WORKING_BYTES;
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning, &largest_block,
                                             allocate, release);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  png_set_read_fn(png, file, read_bytes);
  Rows rows;
  const DWORD result = decode(png, info, chunk_bytes, sink, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace plat
