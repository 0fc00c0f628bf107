/*
 * Decodes a single picture from near the middle of a video clip with FFmpeg and returns it as
 * tightly packed RGBA. Each FFmpeg object belongs to a unique_ptr with its own small deleter, so
 * an early return frees what was opened before it. The three outputs are written only after a
 * frame has been decoded and a converter made for it; when the result is false they keep the
 * caller's values.
 */
#include "ClipFrame.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace mkassets::ui {

namespace {

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

}  // namespace

bool clip_frame(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgba) {
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0) return false;
  std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
  if (!decoder || avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0)
    return false;
  // Stream -1 makes the seek target count in AV_TIME_BASE units, the same as duration. BACKWARD
  // lands on a keyframe at or before the middle, where decoding can start; a clip of unknown
  // length is read from its beginning.
  if (format->duration > 0) av_seek_frame(format.get(), -1, format->duration / 2, AVSEEK_FLAG_BACKWARD);
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    const bool ours = packet->stream_index == stream;
    if (ours) avcodec_send_packet(decoder.get(), packet.get());
    av_packet_unref(packet.get());
    // A decoder may take several packets before it yields its first frame, so a negative result
    // here just reads on.
    if (!ours || avcodec_receive_frame(decoder.get(), frame.get()) < 0) continue;
    const int w = frame->width, h = frame->height;
    // Source and target sizes are equal, so only the pixel format changes.
    std::unique_ptr<SwsContext, ScalerFreer> scaler(sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                                                   AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scaler) return false;
    rgba->assign(static_cast<std::size_t>(w) * h * 4, 0);
    std::uint8_t* planes[1] = {rgba->data()};
    const int strides[1] = {w * 4};
    sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, planes, strides);
    *width = w;
    *height = h;
    return true;
  }
  return false;
}

}  // namespace mkassets::ui
