#include "MusicScore.h"

#include "Rng.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace mkassets {

namespace {

constexpr int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int PHRASE_BARS = 4;

double midi_frequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// MIDI note of scale step `step` (0 = tonic, may be negative or beyond an octave).
int scale_note(const TrackPlan& plan, int step)
{
    const int* scale = plan.minor ? MINOR : MAJOR;
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return plan.tonic + 12 * octave + scale[step - 7 * octave];
}

// The melody of one phrase: steps relative to the tonic, on a rhythm of eighth-note slots.
struct MelodyNote {
    int slot, slots, step;
};

std::vector<MelodyNote> make_phrase(const TrackPlan& plan, unsigned seed, int first_bar)
{
    Rng rng(seed);
    std::vector<MelodyNote> phrase;
    const int slots_per_bar = plan.beats_per_bar * 2;
    int step = 7 + plan.chords[static_cast<size_t>(first_bar) % plan.chords.size()];
    for (int bar = 0; bar < PHRASE_BARS; ++bar) {
        const int chord = plan.chords[static_cast<size_t>(first_bar + bar) % plan.chords.size()];
        int slot = 0;
        while (slot < slots_per_bar) {
            // Mostly quarters and halves, some eighths; phrase ends on a long note.
            int len = 2;
            const uint32_t r = rng.next() % 10;
            if (r < 2)
                len = 1;
            else if (r > 7)
                len = 4;
            if (bar == PHRASE_BARS - 1 && slot >= slots_per_bar / 2)
                len = slots_per_bar - slot;
            len = std::min(len, slots_per_bar - slot);
            // On the beat, land on a chord tone near an arch that rises to the middle of the phrase
            // and comes home at its end; between beats, move by a step.
            if (slot % 2 == 0) {
                const double progress = (bar * slots_per_bar + slot) / static_cast<double>(PHRASE_BARS * slots_per_bar);
                const double target = 7 + 5 * std::sin(progress * M_PI);
                const bool closing = bar == PHRASE_BARS - 1 && slot + len == slots_per_bar;
                const int tones[3] = {chord, chord + 2, chord + 4};
                int best = step;
                double best_cost = 1e9;
                for (int octave = 0; octave <= 2; ++octave) {
                    for (int t : tones) {
                        const int candidate = t + 7 * octave;
                        if (candidate < 3 || candidate > 14 || (closing && t != chord))
                            continue;
                        const double cost = std::abs(candidate - step) + 0.6 * std::fabs(candidate - target)
                            + (candidate == step ? 4.5 : 0.0) + (rng.next() % 3);
                        if (cost < best_cost) {
                            best_cost = cost;
                            best = candidate;
                        }
                    }
                }
                step = best;
            } else {
                step += (rng.next() % 2) ? 1 : -1;
            }
            // A rest now and then lets the tune breathe.
            if (rng.next() % 9 != 0 || (bar == PHRASE_BARS - 1 && slot + len == slots_per_bar))
                phrase.push_back({bar * slots_per_bar + slot, len, step});
            slot += len;
        }
    }
    return phrase;
}

const std::array<TrackPlan, TRACK_COUNT>& plans()
{
    static const std::array<TrackPlan, TRACK_COUNT> table {{
        {60, false, 76, 4, 32, {0, 5, 3, 4}, Voice::Bell, Voice::Flute, 101},
        {67, false, 84, 4, 40, {0, 4, 5, 3}, Voice::Pluck, Voice::Bell, 202},
        {62, true, 70, 4, 28, {0, 6, 5, 6}, Voice::Bell, Voice::Flute, 303},
        {65, false, 96, 3, 48, {0, 3, 1, 4}, Voice::Pluck, Voice::Flute, 404},
        {57, true, 66, 4, 24, {0, 3, 6, 2}, Voice::Pluck, Voice::Flute, 505},
    }};
    return table;
}

}  // namespace

const TrackPlan& track_plan(int index) { return plans()[static_cast<size_t>(index)]; }

double track_seconds(const TrackPlan& plan) { return plan.bars * plan.beats_per_bar * 60.0 / plan.bpm; }

std::vector<Note> compose(const TrackPlan& plan)
{
    std::vector<Note> notes;
    const double beat = 60.0 / plan.bpm;
    const double bar_length = beat * plan.beats_per_bar;
    Rng rng(plan.seed);

    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = plan.chords[static_cast<size_t>(bar) % plan.chords.size()];
        const double t = bar * bar_length;
        const bool last = bar == plan.bars - 1;
        // The last bar only holds the tonic and lets it ring out before the loop point.
        const double hold = last ? bar_length * 0.5 : bar_length;
        for (int k = 0; k < 3; ++k)
            notes.push_back({t, hold, midi_frequency(scale_note(plan, chord + 2 * k)), Voice::Pad, 0.30f,
                             -0.4f + 0.4f * k});
        notes.push_back({t, hold * 0.9, midi_frequency(scale_note(plan, chord - 14)), Voice::Bass, 0.55f, 0});
        if (plan.beats_per_bar == 4 && !last)
            notes.push_back({t + 2.5 * beat, beat * 0.4, midi_frequency(scale_note(plan, chord - 10)),
                             Voice::Bass, 0.35f, 0});
        if (last)
            continue;
        // Arpeggio in eighths over the chord, rising then falling.
        const int pattern[8] = {0, 2, 4, 7, 9, 7, 4, 2};
        const int eighths = plan.beats_per_bar * 2;
        const bool intro = bar < 2;
        for (int e = 0; e < eighths; ++e) {
            if (intro && e % 2)
                continue;
            const float velocity = 0.22f + 0.06f * static_cast<float>(rng.uniform(0, 1)) + (e == 0 ? 0.06f : 0.0f);
            notes.push_back({t + e * beat / 2, beat * 0.45, midi_frequency(scale_note(plan, chord + pattern[e % 8])),
                             plan.arpeggio, velocity, (e % 2) ? 0.35f : -0.35f});
        }
    }

    // The melody: phrases A A' B A between a four-bar intro and a four-bar outro.
    const int slots_per_bar = plan.beats_per_bar * 2;
    const double slot = beat / 2;
    // Keys from E up sing an octave lower, so that no lead climbs above about D6.
    const int lead_shift = plan.tonic >= 64 ? -7 : 0;
    for (int first = PHRASE_BARS; first + PHRASE_BARS <= plan.bars - PHRASE_BARS; first += PHRASE_BARS) {
        const int index = (first / PHRASE_BARS - 1) % 4;
        const unsigned seed = plan.seed * 31 + (index == 2 ? 2u : 0u);
        std::vector<MelodyNote> phrase = make_phrase(plan, seed, first);
        if (index == 1) {
            // A': the same tune with a new ending.
            const std::vector<MelodyNote> ending = make_phrase(plan, seed + 1, first);
            const int cut = (PHRASE_BARS - 1) * slots_per_bar;
            std::erase_if(phrase, [cut](const MelodyNote& n) { return n.slot >= cut; });
            for (const MelodyNote& n : ending)
                if (n.slot >= cut)
                    phrase.push_back(n);
        }
        for (const MelodyNote& n : phrase)
            notes.push_back({first * slots_per_bar * slot + n.slot * slot, n.slots * slot * 0.92,
                             midi_frequency(scale_note(plan, n.step + lead_shift)), plan.lead, 0.42f, 0.1f});
    }
    return notes;
}

}  // namespace mkassets
