// write_music: Music/Track01.ogg ... Track05.ogg.

#include "Media.h"

#include "MediaFiles.h"
#include "MusicScore.h"
#include "OggVorbisWriter.h"
#include "Synth.h"
#include "TwoWorkers.h"

#include <cstdio>

namespace mkassets {

namespace {

constexpr int SAMPLE_RATE = 32000;

// The index counts from 0 but file names count from 1: index 0 gives /Track01.ogg.
bool write_track(const std::string& folder, int index, std::string* error)
{
    const TrackPlan& plan = track_plan(index);
    const std::vector<float> samples = render_notes(compose(plan), track_seconds(plan), SAMPLE_RATE);
    char name[32];
    std::snprintf(name, sizeof name, "/Track%02d.ogg", index + 1);
    // The renderer and the encoder must get the same rate, or the track would play at the wrong
    // pitch and speed.
    return write_ogg_vorbis(folder + name, samples, SAMPLE_RATE, error);
}

}  // namespace

bool write_music(const std::string& game_dir, std::string* error)
{
    const std::string folder = game_dir + "/Music";
    if (!make_folder(folder, error))
        return false;
    // The job number serves directly as the plan index, and each job reports through the string it
    // is handed.
    return run_on_two_workers(TRACK_COUNT, [&](int job, std::string* e) { return write_track(folder, job, e); }, error);
}

}  // namespace mkassets
