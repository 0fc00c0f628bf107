#include "FfmpegProbe.h"
#include "GeneratedFolder.h"
#include "media/Media.h"

#include <gtest/gtest.h>

namespace {

struct ClipCase {
    const char* file;
    double min_seconds, max_seconds;
};

// Intro 4-6 s, completion 3-4 s, the framed clip 2-3 s.
const ClipCase CLIPS[] = {{"2.avi", 4, 6}, {"1.avi", 3, 4}, {"0.avi", 2, 3}};

}  // namespace

TEST(Clips, DecodeAsMpeg4WithinTheScreenAndTheirLengths)
{
    GeneratedFolder folder("clips");
    std::string error;
    ASSERT_TRUE(mkassets::write_clips(assets_dir(), folder.path(), &error)) << error;
    for (const ClipCase& c : CLIPS) {
        SCOPED_TRACE(c.file);
        const ProbeResult r = decode_media(folder.path() + "/Video/" + c.file);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.codec, "mpeg4");
        EXPECT_GT(r.width, 0);
        EXPECT_LE(r.width, 640);
        EXPECT_LE(r.height, 480);
        EXPECT_GE(r.fps, 15);
        EXPECT_LE(r.fps, 25);
        const double seconds = r.frames / r.fps;
        EXPECT_GE(seconds, c.min_seconds);
        EXPECT_LE(seconds, c.max_seconds);
    }
    // The framed clip must fit inside the opening of its 640 x 480 frame.
    const ProbeResult framed = decode_media(folder.path() + "/Video/0.avi");
    EXPECT_LT(framed.width, 640);
    EXPECT_LT(framed.height, 480);
}
