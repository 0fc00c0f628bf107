#include "FfmpegProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>

namespace {

void take(ProbeResult& r, const AVFrame* frame, const AVCodecContext* codec)
{
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
        ++r.frames;
        return;
    }
    r.samples += frame->nb_samples;
    if (codec->sample_fmt != AV_SAMPLE_FMT_FLTP)
        return;
    for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
        const float* data = reinterpret_cast<const float*>(frame->extended_data[c]);
        for (int i = 0; i < frame->nb_samples; ++i)
            r.peak = std::max(r.peak, std::fabs(data[i]));
    }
}

}  // namespace

ProbeResult decode_media(const std::string& path)
{
    ProbeResult r;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return r;
    const AVCodec* decoder = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool ok = avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams >= 1;
    if (ok) {
        const AVStream* stream = format->streams[0];
        decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        ok = codec && avcodec_parameters_to_context(codec, stream->codecpar) >= 0
            && avcodec_open2(codec, decoder, nullptr) >= 0;
        if (ok) {
            r.codec = decoder->name;
            r.width = codec->width;
            r.height = codec->height;
            r.fps = av_q2d(stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate);
            r.channels = codec->ch_layout.nb_channels;
            r.sample_rate = codec->sample_rate;
        }
    }
    while (ok && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == 0 && avcodec_send_packet(codec, packet) >= 0)
            while (avcodec_receive_frame(codec, frame) >= 0)
                take(r, frame, codec);
        av_packet_unref(packet);
    }
    if (ok && avcodec_send_packet(codec, nullptr) >= 0)
        while (avcodec_receive_frame(codec, frame) >= 0)
            take(r, frame, codec);
    r.ok = ok;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return r;
}
