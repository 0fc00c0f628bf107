// write_music: Music/Track01.ogg ... Track05.ogg.

#include "Media.h"

#include "MediaFiles.h"
#include "MusicScore.h"
#include "OggVorbisWriter.h"
#include "Synth.h"

#include <cstdio>
#include <thread>

namespace mkassets {

namespace {

constexpr int SAMPLE_RATE = 32000;

bool write_track(const std::string& folder, int index, std::string* error)
{
    const TrackPlan& plan = track_plan(index);
    const std::vector<float> samples = render_notes(compose(plan), track_seconds(plan), SAMPLE_RATE);
    char name[32];
    std::snprintf(name, sizeof name, "/Track%02d.ogg", index + 1);
    return write_ogg_vorbis(folder + name, samples, SAMPLE_RATE, error);
}

}  // namespace

bool write_music(const std::string& game_dir, std::string* error)
{
    const std::string folder = game_dir + "/Music";
    if (!make_folder(folder, error))
        return false;
    // Two workers over the tracks; each track is independent of the other.
    std::string errors[2];
    bool ok[2] = {true, true};
    auto work = [&](int lane) {
        for (int i = lane; i < TRACK_COUNT && ok[lane]; i += 2)
            ok[lane] = write_track(folder, i, &errors[lane]);
    };
    std::thread second(work, 1);
    work(0);
    second.join();
    for (int lane = 0; lane < 2; ++lane) {
        if (!ok[lane]) {
            *error = errors[lane];
            return false;
        }
    }
    return true;
}

}  // namespace mkassets
