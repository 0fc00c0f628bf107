#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace mkassets {

namespace {

constexpr int TABLE_BITS = 12;
constexpr int TABLE_SIZE = 1 << TABLE_BITS;

// A sine table with linear interpolation: the instruments need millions of oscillator reads.
const std::array<float, TABLE_SIZE + 1>& sine_table()
{
    static const std::array<float, TABLE_SIZE + 1> table = [] {
        std::array<float, TABLE_SIZE + 1> t {};
        for (int i = 0; i <= TABLE_SIZE; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * M_PI * i / TABLE_SIZE));
        return t;
    }();
    return table;
}

// Phase in turns (any real number).
float sine(double phase)
{
    const double p = (phase - std::floor(phase)) * TABLE_SIZE;
    const int i = static_cast<int>(p);
    const float f = static_cast<float>(p - i);
    const auto& t = sine_table();
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

struct Shape {
    double attack, release;  // seconds
    double decay;            // per second while held (0 = sustained)
};

Shape shape_of(Voice v)
{
    switch (v) {
    case Voice::Pad: return {0.8, 1.2, 0.0};
    case Voice::Bass: return {0.02, 0.3, 0.6};
    case Voice::Bell: return {0.005, 1.2, 1.6};
    case Voice::Pluck: return {0.003, 0.5, 3.5};
    case Voice::Flute: return {0.09, 0.25, 0.1};
    }
    return {0.01, 0.1, 0};
}

// One sample of the instrument at time `t` into the note.
float voice_sample(Voice v, double f, double t)
{
    switch (v) {
    case Voice::Pad: {
        // Two slightly detuned stacks of soft harmonics, a slow chorus.
        float s = 0;
        for (int k = 1; k <= 5; ++k) {
            const float a = 1.0f / static_cast<float>(k * k);
            s += a * (sine(f * k * t * 1.0015) + sine(f * k * t * 0.9985));
        }
        return 0.35f * s;
    }
    case Voice::Bass:
        return sine(f * t) + 0.25f * sine(2 * f * t) + 0.08f * sine(3 * f * t);
    case Voice::Bell: {
        // FM, ratio 1:2 with an index that fades: a soft electric-piano bell.
        const double index = 1.8 * std::exp(-t * 3.0) + 0.15;
        return sine(f * t + index * sine(2 * f * t) / (2 * M_PI));
    }
    case Voice::Pluck:
        return sine(f * t) * 0.8f + 0.35f * sine(4 * f * t) * static_cast<float>(std::exp(-t * 12.0))
            + 0.15f * sine(3 * f * t);
    case Voice::Flute: {
        const double vibrato = t > 0.25 ? 0.004 * std::sin(2 * M_PI * 5.0 * t) : 0.0;
        const double phase = f * t + f * vibrato / (2 * M_PI * 5.0);
        return sine(phase) + 0.22f * sine(2 * phase) + 0.06f * sine(3 * phase);
    }
    }
    return 0;
}

// Schroeder reverb: four parallel combs and two allpasses per channel.
class Room {
public:
    explicit Room(int rate, int channel)
    {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {225, 556};
        const double scale = rate / 44100.0;
        for (int i = 0; i < 4; ++i)
            m_comb[static_cast<size_t>(i)].assign(static_cast<size_t>((combs[i] + 23 * channel) * scale), 0.0f);
        for (int i = 0; i < 2; ++i)
            m_pass[static_cast<size_t>(i)].assign(static_cast<size_t>((passes[i] + 11 * channel) * scale), 0.0f);
    }

    float process(float in)
    {
        float out = 0;
        for (size_t i = 0; i < 4; ++i) {
            std::vector<float>& line = m_comb[i];
            float& cell = line[m_comb_pos[i]];
            const float y = cell;
            m_damp[i] = y * 0.6f + m_damp[i] * 0.4f;
            cell = in + m_damp[i] * 0.82f;
            m_comb_pos[i] = (m_comb_pos[i] + 1) % line.size();
            out += y;
        }
        for (size_t i = 0; i < 2; ++i) {
            std::vector<float>& line = m_pass[i];
            float& cell = line[m_pass_pos[i]];
            const float delayed = cell;
            cell = out + delayed * 0.5f;
            out = delayed - out * 0.5f;
            m_pass_pos[i] = (m_pass_pos[i] + 1) % line.size();
        }
        return out * 0.25f;
    }

private:
    std::array<std::vector<float>, 4> m_comb;
    std::array<std::vector<float>, 2> m_pass;
    std::array<size_t, 4> m_comb_pos {};
    std::array<size_t, 2> m_pass_pos {};
    std::array<float, 4> m_damp {};
};

}  // namespace

std::vector<float> render_notes(const std::vector<Note>& notes, double seconds, int sample_rate)
{
    const size_t frames = static_cast<size_t>(seconds * sample_rate);
    std::vector<float> dry(frames * 2, 0.0f);
    for (const Note& n : notes) {
        const Shape s = shape_of(n.voice);
        const size_t first = static_cast<size_t>(n.start * sample_rate);
        const size_t count = static_cast<size_t>((n.length + s.release) * sample_rate);
        const float left = n.velocity * std::sqrt(0.5f * (1 - n.pan));
        const float right = n.velocity * std::sqrt(0.5f * (1 + n.pan));
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            double env = std::min(1.0, t / s.attack) * std::exp(-s.decay * std::min(t, n.length));
            if (t > n.length)
                env *= std::max(0.0, 1.0 - (t - n.length) / s.release);
            const float v = static_cast<float>(env) * voice_sample(n.voice, n.frequency, t);
            // Notes that ring past the end wrap to the start: the track is a loop.
            const size_t at = (first + i) % frames;
            dry[2 * at] += v * left;
            dry[2 * at + 1] += v * right;
        }
    }

    // Two passes of the room over the loop: the first fills the reverb, the second is kept, so
    // the start already carries the tail of the end.
    Room room_l(sample_rate, 0), room_r(sample_rate, 1);
    std::vector<float> out(frames * 2);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const float wl = room_l.process(dry[2 * i]);
            const float wr = room_r.process(dry[2 * i + 1]);
            out[2 * i] = dry[2 * i] * 0.8f + wl * 0.5f;
            out[2 * i + 1] = dry[2 * i + 1] * 0.8f + wr * 0.5f;
        }
    }
    // Normalise to a calm level with headroom.
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0 ? 0.7f / peak : 1.0f;
    for (float& v : out)
        v *= gain;
    return out;
}

}  // namespace mkassets
