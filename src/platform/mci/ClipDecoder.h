#pragma once
// A video clip read frame by frame with FFmpeg, for the digital-video device. Decoding is
// single-threaded and bit-exact (the simple IDCT, exact rounding in the colour conversion), so the
// same file gives the same pixels on every run and every machine: headless screenshots repeat.
//
// Frames come out in presentation order as 32-bit B G R x rows, each with its due time from the
// clip's start. Cheap enough for the interface thread at 20 frames a second (well under a
// millisecond a frame at 640 x 480), so the device needs no thread of its own. The file is read
// through a descriptor of the layer's own (only a regular file, close-on-exec), and FFmpeg's own log
// is silenced: a damaged clip is an error the caller reports.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"

namespace plat::mci {

class ClipDecoder {
 public:
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  // NotFound for no file, AccessDenied for one that is no regular file (a FIFO is never waited on),
  // Malformed when the file holds no decodable video stream.
  static Result<std::unique_ptr<ClipDecoder>> open(const std::string& posix_path);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // The clip's length in milliseconds: the last frame's end.
  std::uint64_t length_ms() const { return m_length_ms; }
  // Milliseconds one frame stays on screen.
  std::uint64_t frame_duration_ms() const { return m_frame_ms; }

  // Decodes the next frame into pixels(); false at the clip's end, an error on a damaged stream.
  Result<bool> next();
  // Back to before the first frame.
  Result<void> rewind();

  // The last decoded frame: width() x height() pixels, rows of width() * 4 bytes, top row first.
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  // Hands the last decoded frame over (the decoder keeps `other`'s memory for the next one).
  void swap_pixels(std::vector<std::uint8_t>& other) { m_pixels.swap(other); }
  // Its number from the clip's start (0 = first) and due time in milliseconds from the start.
  int frame_index() const { return m_index; }
  std::uint64_t frame_time_ms() const { return m_time_ms; }

 private:
  struct Ffmpeg;
  explicit ClipDecoder(std::unique_ptr<Ffmpeg> ffmpeg);
  Result<bool> convert();

  std::unique_ptr<Ffmpeg> m;
  int m_width = 0;
  int m_height = 0;
  std::uint64_t m_length_ms = 0;
  std::uint64_t m_frame_ms = 50;
  std::vector<std::uint8_t> m_pixels;
  int m_index = -1;
  std::uint64_t m_time_ms = 0;
  bool m_input_done = false;
};

}  // namespace plat::mci
