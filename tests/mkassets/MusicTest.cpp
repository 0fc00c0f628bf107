#include "FfmpegProbe.h"
#include "GeneratedFolder.h"
#include "media/Media.h"

#include <gtest/gtest.h>

TEST(Music, FiveStereoVorbisTracksOfOneToThreeMinutes)
{
    GeneratedFolder folder("music");
    std::string error;
    ASSERT_TRUE(mkassets::write_music(folder.path(), &error)) << error;
    for (int track = 1; track <= 5; ++track) {
        SCOPED_TRACE(track);
        const ProbeResult r = decode_media(folder.path() + "/Music/Track0" + std::to_string(track) + ".ogg");
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.codec, "vorbis");
        EXPECT_EQ(r.channels, 2);
        ASSERT_GT(r.sample_rate, 0);
        const double seconds = static_cast<double>(r.samples) / r.sample_rate;
        EXPECT_GE(seconds, 60);
        EXPECT_LE(seconds, 180);
        // Audible, yet with headroom.
        EXPECT_GT(r.peak, 0.3f);
        EXPECT_LT(r.peak, 1.0f);
    }
}
