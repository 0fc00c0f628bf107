#include "mci/ClipDecoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "kernel/RegularFile.h"

namespace plat::mci {
namespace {

// Larger pictures than any screen the program runs on are refused before anything is allocated.
constexpr int MAX_SIDE = 8192;

Error ffmpeg_error(ErrorCode code, const std::string& what, int rc) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(rc, text, sizeof text);
  return Error{code, what + ": " + text};
}

constexpr int IO_BUFFER_BYTES = 64 * 1024;

// FFmpeg reads the clip through the layer's own descriptor (see open_regular_file), never by name.
int read_clip(void* opaque, std::uint8_t* buffer, int size) {
  const int fd = *static_cast<int*>(opaque);
  for (;;) {
    const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(size));
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return AVERROR_EOF;
    if (errno != EINTR) return AVERROR(errno);
  }
}

std::int64_t seek_clip(void* opaque, std::int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  if (whence == AVSEEK_SIZE) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
  }
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

// Zero and negative values give 0, so the unsigned result cannot wrap. A value of 3 in a base of
// 1/25 s gives 120.
std::uint64_t to_ms(std::int64_t value, AVRational base) {
  if (value <= 0) return 0;
  return static_cast<std::uint64_t>(av_rescale_q(value, base, AVRational{1, 1000}));
}

}  // namespace

struct ClipDecoder::Ffmpeg {
  int fd = -1;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int scaler_format = AV_PIX_FMT_NONE;
  int stream = -1;
  AVRational time_base{1, 1000};
  std::int64_t start_pts = 0;  // the stream's first time stamp: frame times count from it

  ~Ffmpeg() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    if (fd >= 0) ::close(fd);
  }
};

ClipDecoder::ClipDecoder(std::unique_ptr<Ffmpeg> ffmpeg) : m(std::move(ffmpeg)) {}
ClipDecoder::~ClipDecoder() = default;

Result<std::unique_ptr<ClipDecoder>> ClipDecoder::open(const std::string& posix_path) {
  // A damaged clip is the caller's error to report; FFmpeg's own lines would only reach stderr.
  av_log_set_level(AV_LOG_QUIET);
  auto f = std::make_unique<Ffmpeg>();
  f->fd = open_regular_file(posix_path);
  if (f->fd < 0) {
    if (errno == EINVAL) return Error{ErrorCode::AccessDenied, posix_path + ": not a regular file"};
    return Error::from_errno(errno, posix_path);
  }
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer) f->io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, &f->fd, read_clip, nullptr, seek_clip);
  if (!f->io) av_free(buffer);
  f->format = f->io ? avformat_alloc_context() : nullptr;
  if (!f->format) return Error{ErrorCode::OutOfMemory, posix_path};
  f->format->pb = f->io;
  int rc = avformat_open_input(&f->format, posix_path.c_str(), nullptr, nullptr);
  if (rc < 0) return ffmpeg_error(ErrorCode::Malformed, posix_path, rc);
  rc = avformat_find_stream_info(f->format, nullptr);
  if (rc < 0) return ffmpeg_error(ErrorCode::Malformed, posix_path, rc);
  const AVCodec* codec = nullptr;
  f->stream = av_find_best_stream(f->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (f->stream < 0 || !codec) return Error{ErrorCode::Malformed, posix_path + ": no video stream it can decode"};
  AVStream* stream = f->format->streams[f->stream];
  const AVCodecParameters* par = stream->codecpar;
  if (par->width <= 0 || par->height <= 0 || par->width > MAX_SIDE || par->height > MAX_SIDE)
    return Error{ErrorCode::Malformed, posix_path + ": picture size out of range"};

  f->codec = avcodec_alloc_context3(codec);
  f->packet = av_packet_alloc();
  f->frame = av_frame_alloc();
  if (!f->codec || !f->packet || !f->frame) return Error{ErrorCode::OutOfMemory, posix_path};
  rc = avcodec_parameters_to_context(f->codec, par);
  if (rc < 0) return ffmpeg_error(ErrorCode::Malformed, posix_path, rc);
  // Reproducible frames: one thread, bit-exact arithmetic, the reference inverse transform.
  f->codec->thread_count = 1;
  f->codec->flags |= AV_CODEC_FLAG_BITEXACT;
  f->codec->idct_algo = FF_IDCT_SIMPLE;
  rc = avcodec_open2(f->codec, codec, nullptr);
  if (rc < 0) return ffmpeg_error(ErrorCode::Malformed, posix_path + ": cannot open the decoder", rc);
  f->time_base = stream->time_base;
  if (stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0) f->start_pts = stream->start_time;

  std::unique_ptr<ClipDecoder> clip(new ClipDecoder(std::move(f)));
  clip->m_width = par->width;
  clip->m_height = par->height;
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) clip->m_frame_ms = std::max<std::uint64_t>(1, to_ms(1, av_inv_q(rate)));
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    clip->m_length_ms = to_ms(stream->duration, stream->time_base);
  else if (stream->nb_frames > 0)
    clip->m_length_ms = static_cast<std::uint64_t>(stream->nb_frames) * clip->m_frame_ms;
  clip->m_pixels.assign(static_cast<std::size_t>(clip->m_width) * clip->m_height * 4, 0);
  return clip;
}

Result<bool> ClipDecoder::convert() {
  Ffmpeg& f = *m;
  // The scaler and the output buffer are both laid out for the size read at opening, so a frame of
  // another size is refused instead of being converted.
  if (f.frame->width != m_width || f.frame->height != m_height) {
    av_frame_unref(f.frame);
    return Error{ErrorCode::Malformed, "the picture size changed inside the clip"};
  }
  // The scaler is kept from frame to frame and rebuilt only when the decoded pixel format changes.
  if (!f.scaler || f.scaler_format != f.frame->format) {
    sws_freeContext(f.scaler);
    f.scaler = sws_getContext(m_width, m_height, static_cast<AVPixelFormat>(f.frame->format), m_width, m_height,
                              AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                              nullptr);
    f.scaler_format = f.frame->format;
    if (!f.scaler) {
      av_frame_unref(f.frame);
      return Error{ErrorCode::Unsupported, "no colour conversion from the clip's pixel format"};
    }
  }
  // swap_pixels may have left a buffer of any size here, even an empty one, so it must be sized
  // before sws_scale writes into it.
  m_pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
  std::uint8_t* out[4] = {m_pixels.data(), nullptr, nullptr, nullptr};
  int out_stride[4] = {m_width * 4, 0, 0, 0};
  sws_scale(f.scaler, f.frame->data, f.frame->linesize, 0, m_height, out, out_stride);
  ++m_index;
  const std::int64_t pts = f.frame->best_effort_timestamp;
  // Time stamps count from the stream's first one: with a start of 10 and a base of 1/25 s, a
  // stamp of 12 gives 80 ms. A frame without a stamp is placed by its index, which must already be
  // advanced here.
  m_time_ms = pts != AV_NOPTS_VALUE ? to_ms(pts - f.start_pts, f.time_base) : static_cast<std::uint64_t>(m_index) * m_frame_ms;
  av_frame_unref(f.frame);
  return true;
}

// Asks the decoder for a picture first and reads another packet only when it wants more input. One
// packet may yield no picture or several, so the loop runs until a picture, the end or an error.
Result<bool> ClipDecoder::next() {
  Ffmpeg& f = *m;
  for (;;) {
    int rc = avcodec_receive_frame(f.codec, f.frame);
    if (rc == 0) return convert();
    if (rc == AVERROR_EOF) return false;
    if (rc != AVERROR(EAGAIN)) return ffmpeg_error(ErrorCode::Malformed, "decoding", rc);
    if (m_input_done) return false;
    rc = av_read_frame(f.format, f.packet);
    if (rc == AVERROR_EOF) {
      // Drain the frames the decoder still holds.
      m_input_done = true;
      (void)avcodec_send_packet(f.codec, nullptr);
      continue;
    }
    if (rc < 0) return ffmpeg_error(ErrorCode::IoError, "reading the clip", rc);
    // Packets of other streams, such as sound, are skipped; rc then still holds the successful
    // read.
    if (f.packet->stream_index == f.stream) rc = avcodec_send_packet(f.codec, f.packet);
    av_packet_unref(f.packet);
    if (rc < 0 && rc != AVERROR(EAGAIN)) return ffmpeg_error(ErrorCode::Malformed, "decoding", rc);
  }
}

Result<void> ClipDecoder::rewind() {
  Ffmpeg& f = *m;
  int rc = av_seek_frame(f.format, f.stream, 0, AVSEEK_FLAG_BACKWARD);
  // Second try when the plain seek fails: any position at or before 0 will do.
  if (rc < 0) rc = avformat_seek_file(f.format, f.stream, INT64_MIN, 0, 0, 0);
  if (rc < 0) return ffmpeg_error(ErrorCode::IoError, "seeking to the start", rc);
  // Drops pictures buffered from the old position and ends the drained state; without it a decoder
  // that had reached the end would go on reporting the end.
  avcodec_flush_buffers(f.codec);
  // convert() advances the index before using it, so the first frame after this becomes 0.
  m_index = -1;
  m_time_ms = 0;
  m_input_done = false;
  return {};
}

}  // namespace plat::mci
