#include "gdi/JpegDecoder.h"

// clang-format off
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "win32/kernel.h"

namespace plat {
namespace {

// Progressive files are read scan by scan; encoders write a dozen, a hostile file millions.
constexpr int MAX_SCANS = 500;

struct ErrorManager {
  jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is a pointer to this
  std::jmp_buf jump;
  jpeg_progress_mgr progress;
};

[[noreturn]] void fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Warnings are said nowhere, but a file cut short would be decoded as grey to its end.
void on_message(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) fail(info);
}

void on_progress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MAX_SCANS) fail(info);
}

// Adobe's CMYK, stored inverted: each channel times black.
void cmyk_to_bgr(const JSAMPLE* cmyk, std::uint8_t* bgr, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const unsigned k = cmyk[3];
    bgr[0] = static_cast<std::uint8_t>((cmyk[2] * k + 127) / 255);
    bgr[1] = static_cast<std::uint8_t>((cmyk[1] * k + 127) / 255);
    bgr[2] = static_cast<std::uint8_t>((cmyk[0] * k + 127) / 255);
  }
}

// Only libjpeg's own structures live in this frame, so its error's jump back skips nothing of ours;
// every buffer comes from libjpeg's pools and goes with the decompressor.
DWORD decode(std::FILE* file, PictureSize kept, PictureSink& sink, jpeg_decompress_struct& info) {
  if (setjmp(reinterpret_cast<ErrorManager*>(info.err)->jump) != 0) return ERROR_INVALID_DATA;
  jpeg_create_decompress(&info);
  info.progress = &reinterpret_cast<ErrorManager*>(info.err)->progress;
  jpeg_stdio_src(&info, file);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return ERROR_INVALID_DATA;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  // Of the scales, only 1/8, 1/4, 1/2 and 1 have libjpeg-turbo's vector code: a 4000 x 3000 photo
  // decoded whole and reduced took 131 ms, decoded at 6/8 and reduced 142 ms.
  info.scale_denom = 8;
  for (info.scale_num = 1; info.scale_num < 8; info.scale_num *= 2) {
    jpeg_calc_output_dimensions(&info);
    if (static_cast<int>(info.output_width) >= kept.width && static_cast<int>(info.output_height) >= kept.height) break;
  }
  jpeg_calc_output_dimensions(&info);
  // The sink judges the size before libjpeg allocates for it.
  const PictureSize natural{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  const PictureSize decoded{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
  if (const DWORD refused = sink.start(natural, decoded)) return refused;
  jpeg_start_decompress(&info);
  const JDIMENSION width = info.output_width;
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              width * static_cast<JDIMENSION>(info.output_components), 1);
  JSAMPARRAY bgr = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * 3, 1) : row;
  while (info.output_scanline < info.output_height) {
    if (jpeg_read_scanlines(&info, row, 1) != 1) return ERROR_INVALID_DATA;
    if (cmyk) cmyk_to_bgr(row[0], bgr[0], width);
    sink.row(bgr[0]);
  }
  jpeg_finish_decompress(&info);
  return 0;
}

}  // namespace

DWORD decode_jpeg(std::FILE* file, PictureSize kept, PictureSink& sink) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = fail;
  errors.base.emit_message = on_message;
  errors.progress.progress_monitor = on_progress;
  const DWORD result = decode(file, kept, sink, info);
  jpeg_destroy_decompress(&info);
  return result;
}

}  // namespace plat
