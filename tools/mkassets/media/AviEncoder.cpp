/*
 * Turns a run of equally sized cairo canvases into an MPEG-4 AVI through libavcodec, libavformat
 * and libswscale. open has to succeed first: it builds the muxer, encoder, colour converter and
 * one reusable frame and packet into the shared State, and writes the header. add_frame then
 * converts a canvas into that frame and sends it, and drain moves whatever packets are ready into
 * the file. finish ends the stream, drains the rest and writes the trailer. A failing call returns
 * false with the reason in *error, and what was built by then stays in State until the destructor.
 */
#include "AviEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace mkassets {

struct AviEncoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool header_written = false;
    // Counts in units of 1/fps, the encoder's time base: at 25 fps frame 50 is shown at 2 s.
    int64_t next_pts = 0;

    // Also runs after an open that stopped halfway: the FFmpeg free functions used here accept
    // null.
    ~State()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // avformat_free_context does not close the output file, so that has to happen while
            // format still exists.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

namespace {

bool fail(std::string* error, const std::string& what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    *error = what + ": " + text;
    return false;
}

}  // namespace

AviEncoder::AviEncoder() : m(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it.
AviEncoder::~AviEncoder() = default;

bool AviEncoder::open(const std::string& path, int width, int height, int fps, std::string* error)
{
    int rc = avformat_alloc_output_context2(&m->format, nullptr, "avi", path.c_str());
    if (rc < 0)
        return fail(error, path, rc);
    // Keeps the library's version string and similar varying data out of the file.
    m->format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        *error = "no MPEG-4 encoder in this FFmpeg";
        return false;
    }
    m->codec = avcodec_alloc_context3(codec);
    m->codec->width = width;
    m->codec->height = height;
    m->codec->time_base = AVRational {1, fps};
    m->codec->framerate = AVRational {fps, 1};
    m->codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // At least one key frame per second of video, which bounds how far a seek has to decode.
    m->codec->gop_size = fps;
    // Without B-frames the packets leave the encoder in display order.
    m->codec->max_b_frames = 0;
    m->codec->thread_count = 1;  // slice threads would make the bytes depend on the machine
    m->codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this asks for a constant quantiser of 3, expressed in lambda units,
    // instead of a target bit rate.
    m->codec->global_quality = FF_QP2LAMBDA * 3;
    // Must be decided before avcodec_open2, which then puts the codec headers into extradata
    // instead of the key frames.
    if (m->format->oformat->flags & AVFMT_GLOBALHEADER)
        m->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    rc = avcodec_open2(m->codec, codec, nullptr);
    if (rc < 0)
        return fail(error, "cannot open the MPEG-4 encoder", rc);

    m->stream = avformat_new_stream(m->format, nullptr);
    // Only a wish: avformat_write_header may choose another time base, which is why drain
    // rescales.
    m->stream->time_base = m->codec->time_base;
    // Comes after avcodec_open2 so that the extradata made there is copied too.
    rc = avcodec_parameters_from_context(m->stream->codecpar, m->codec);
    if (rc < 0)
        return fail(error, path, rc);

    rc = avio_open(&m->format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0)
        return fail(error, path, rc);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "fflags", "+bitexact", 0);
    rc = avformat_write_header(m->format, &options);
    av_dict_free(&options);
    if (rc < 0)
        return fail(error, path, rc);
    m->header_written = true;

    m->frame = av_frame_alloc();
    m->frame->format = AV_PIX_FMT_YUV420P;
    m->frame->width = width;
    m->frame->height = height;
    rc = av_frame_get_buffer(m->frame, 0);
    if (rc < 0)
        return fail(error, "cannot allocate a frame", rc);
    m->packet = av_packet_alloc();
    // Cairo's ARGB32 is B, G, R, A in memory on a little-endian machine.
    m->scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                               SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!m->scaler) {
        *error = "cannot create the colour converter";
        return false;
    }
    return true;
}

bool AviEncoder::add_frame(const CairoCanvas& canvas, std::string* error)
{
    cairo_surface_flush(canvas.surface());
    const uint8_t* source[1] = {cairo_image_surface_get_data(canvas.surface())};
    const int stride[1] = {cairo_image_surface_get_stride(canvas.surface())};
    // The encoder may still hold a reference to the last picture; this gives the frame its own
    // buffer in that case, so that the conversion below cannot overwrite it.
    int rc = av_frame_make_writable(m->frame);
    if (rc < 0)
        return fail(error, "frame not writable", rc);
    sws_scale(m->scaler, source, stride, 0, canvas.height(), m->frame->data, m->frame->linesize);
    m->frame->pts = m->next_pts++;
    rc = avcodec_send_frame(m->codec, m->frame);
    if (rc < 0)
        return fail(error, "cannot encode a frame", rc);
    return drain(false, error);
}

// Writes packets until the encoder has none ready. EAGAIN means it wants more input, the normal
// end after add_frame; EOF is a normal end only once finish has sent the null frame.
bool AviEncoder::drain(bool flushing, std::string* error)
{
    for (;;) {
        int rc = avcodec_receive_packet(m->codec, m->packet);
        if (rc == AVERROR(EAGAIN) || (flushing && rc == AVERROR_EOF))
            return true;
        if (rc < 0)
            return fail(error, "encoder failed", rc);
        // For example, at 25 fps a timestamp of 10 becomes 400 if the stream counts in 1/1000 s.
        av_packet_rescale_ts(m->packet, m->codec->time_base, m->stream->time_base);
        m->packet->stream_index = m->stream->index;
        // Takes over the packet's data and leaves the packet blank, so the next turn can reuse it
        // without an unref.
        rc = av_interleaved_write_frame(m->format, m->packet);
        if (rc < 0)
            return fail(error, "cannot write a packet", rc);
    }
}

bool AviEncoder::finish(std::string* error)
{
    // A null frame marks the end of the stream; the encoder accepts no further frames after it.
    int rc = avcodec_send_frame(m->codec, nullptr);
    if (rc < 0)
        return fail(error, "cannot flush the encoder", rc);
    if (!drain(true, error))
        return false;
    rc = av_write_trailer(m->format);
    if (rc < 0)
        return fail(error, "cannot finish the file", rc);
    return true;
}

}  // namespace mkassets
