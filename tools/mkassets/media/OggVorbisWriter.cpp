/*
 * Streams interleaved samples through libvorbis and libogg to disk: samples become analysis
 * blocks, blocks become packets, and packets are gathered into pages. The three header packets go
 * in before the audio. A zero-length submission then tells the encoder that the input has ended,
 * which lets it mark the last packet. One flag, ok, stops every loop at the first failed write,
 * and cleanup is left to destructors, so early returns need none.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace mkassets {

namespace {

constexpr int SERIAL = 0x56504D55;
constexpr float QUALITY = 0.3f;  // about 96 kbit/s stereo: plenty for soft synthesised music
constexpr int BLOCK = 4096;

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The encoder's objects, cleared in reverse order of set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Stays false until the other four objects are set up; if the encoder rejects its settings,
    // the destructor then clears info alone and leaves the uninitialised structs untouched.
    bool ready = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
};

// A short write counts as failure, and the body is not attempted after a failed header.
bool write_page(FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file)
               == static_cast<size_t>(page.header_len)
        && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool write_ogg_vorbis(const std::string& path, const std::vector<float>& stereo, int sample_rate,
                      std::string* error)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 2, sample_rate, QUALITY) != 0) {
        *error = "cannot set up the Vorbis encoder";
        return false;
    }
    vorbis_comment_init(&e.comment);
    vorbis_comment_add_tag(&e.comment, "TITLE", "Velmora Puzzle");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, SERIAL);
    e.ready = true;

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &header_comment);
    ogg_stream_packetin(&e.stream, &header_code);
    ogg_page page;
    bool ok = true;
    // The headers stand on pages of their own, as players expect.
    while (ok && ogg_stream_flush(&e.stream, &page) != 0)
        ok = write_page(file.get(), page);

    // Two floats make one frame; an odd trailing sample is dropped.
    const size_t frames = stereo.size() / 2;
    size_t done = 0;
    bool end_of_stream = false;
    while (ok && !end_of_stream) {
        // For 10000 frames the passes submit 4096, 4096, 1808 and finally 0, the end signal. Empty
        // input goes straight to 0.
        const size_t count = std::min<size_t>(BLOCK, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buffer[0][i] = stereo[2 * (done + i)];
                buffer[1][i] = stereo[2 * (done + i) + 1];
            }
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
            done += count;
        }
        // The encoder buffers input, so one submission may yield no block or several; drain them
        // all before submitting more.
        while (ok && vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                // Pageout hands over a page only once enough data has gathered or the stream has
                // ended, so packets may wait here across passes.
                while (ok && ogg_stream_pageout(&e.stream, &page) != 0) {
                    ok = write_page(file.get(), page);
                    if (ogg_page_eos(&page))
                        end_of_stream = true;
                }
            }
        }
        if (count == 0 && !end_of_stream) {
            // Everything is in; whatever the stream still holds goes out now.
            while (ok && ogg_stream_flush(&e.stream, &page) != 0)
                ok = write_page(file.get(), page);
            // Ends the loop even if no page carried the end mark; otherwise it would go on
            // submitting zero frames.
            end_of_stream = true;
        }
    }
    // Flush here because the closer ignores the result of fclose, and a full disk may only show
    // when buffered data is written.
    if (ok)
        ok = std::fflush(file.get()) == 0;
    if (!ok)
        *error = "cannot write " + path;
    return ok;
}

}  // namespace mkassets
