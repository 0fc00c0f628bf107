#pragma once
// The five background pieces as plans (key, tempo, chords, instruments) and the composer that turns
// a plan into notes: a pad and a bass on the chords, an arpeggio, and a melody built from phrases
// in an A A' B A form, with a quiet intro and outro so that the track loops smoothly.

#include <vector>

namespace mkassets {

enum class Voice { Pad, Bass, Bell, Pluck, Flute };

struct Note {
    double start;   // seconds
    double length;  // seconds, before the release
    double frequency;
    Voice voice;
    float velocity;  // 0..1
    float pan;       // -1 left .. +1 right
};

struct TrackPlan {
    int tonic;                 // MIDI note of the key's root (octave 4)
    bool minor;
    double bpm;
    int beats_per_bar;
    int bars;                  // a multiple of the chord cycle
    std::vector<int> chords;   // scale degrees 0..6, one a bar, cycled
    Voice arpeggio;
    Voice lead;
    unsigned seed;
};

constexpr int TRACK_COUNT = 5;

const TrackPlan& track_plan(int index);  // 0 ... TRACK_COUNT - 1
double track_seconds(const TrackPlan& plan);
std::vector<Note> compose(const TrackPlan& plan);

}  // namespace mkassets
