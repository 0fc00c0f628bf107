#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace mkassets {

namespace {

constexpr int TABLE_SIZE = 2048;

// One cycle of a waveform made of harmonics, read with a phase in turns (0..1). Each instrument
// reads one table instead of summing sines per sample, which keeps generation fast.
class Wavetable {
public:
    Wavetable(std::initializer_list<float> harmonics)
    {
        for (int i = 0; i <= TABLE_SIZE; ++i) {
            double v = 0;
            int k = 1;
            for (float a : harmonics)
                v += a * std::sin(2 * M_PI * k++ * i / TABLE_SIZE);
            m_samples[static_cast<size_t>(i)] = static_cast<float>(v);
        }
    }

    float at(double phase) const
    {
        const double p = phase * TABLE_SIZE;
        // A phase a hair below 1 can round up to exactly 1; it still reads the last cell.
        const int i = std::min(static_cast<int>(p), TABLE_SIZE - 1);
        const float f = static_cast<float>(p - i);
        const float* s = m_samples.data() + i;
        return s[0] + (s[1] - s[0]) * f;
    }

private:
    std::array<float, TABLE_SIZE + 1> m_samples {};
};

const Wavetable& sine() { static const Wavetable t {1.0f}; return t; }
const Wavetable& pad() { static const Wavetable t {1.0f, 0.25f, 0.11f, 0.06f, 0.04f}; return t; }
const Wavetable& bass() { static const Wavetable t {1.0f, 0.25f, 0.08f}; return t; }
const Wavetable& pluck() { static const Wavetable t {0.8f, 0.0f, 0.15f}; return t; }
const Wavetable& flute() { static const Wavetable t {1.0f, 0.22f, 0.06f}; return t; }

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

// A phase in turns that wraps at 1.
struct Phase {
    double value = 0, step = 0;
    double next()
    {
        const double v = value;
        value += step;
        if (value >= 1)
            value -= 1;
        return v;
    }
};

// Adds one note into the interleaved buffer; notes ringing past the end wrap to the start, since
// the track is a loop.
void add_note(const Note& n, std::vector<float>& dry, size_t frames, int rate)
{
    const Shape s = shape_of(n.voice);
    const size_t first = static_cast<size_t>(n.start * rate);
    const size_t held = static_cast<size_t>(n.length * rate);
    const size_t count = held + static_cast<size_t>(s.release * rate);
    const float left = n.velocity * std::sqrt(0.5f * (1 - n.pan));
    const float right = n.velocity * std::sqrt(0.5f * (1 + n.pan));
    const double f = n.frequency / rate;
    const double attack_step = 1.0 / (s.attack * rate);
    const double release_step = 1.0 / (s.release * rate);
    const double decay = std::exp(-s.decay / rate);

    Phase a, b, c;
    double level = 0, fade = 1, drop = 1;
    // Per-voice state that changes slowly: FM index and the pluck's bright partial.
    double index = 1.8, index_decay = std::exp(-3.0 / rate), bright = 0.35, bright_decay = std::exp(-12.0 / rate);
    switch (n.voice) {
    case Voice::Pad: a.step = f * 1.0015; b.step = f * 0.9985; break;
    case Voice::Bell: a.step = f; b.step = 2 * f; break;
    case Voice::Pluck: a.step = f; b.step = 4 * f; break;
    case Voice::Bass: a.step = f; break;
    case Voice::Flute: a.step = f; c.step = 5.0 / rate; break;
    }
    const Wavetable& sine_wave = sine();
    const Wavetable& pad_wave = pad();
    const Wavetable& bass_wave = bass();
    const Wavetable& pluck_wave = pluck();
    const Wavetable& flute_wave = flute();
    const size_t vibrato_start = static_cast<size_t>(0.25 * rate);
    float* out = dry.data();
    for (size_t i = 0; i < count; ++i) {
        level = std::min(1.0, level + attack_step);
        if (i < held)
            drop *= decay;
        else
            fade = std::max(0.0, fade - release_step);
        float v = 0;
        switch (n.voice) {
        case Voice::Pad:
            v = 0.35f * (pad_wave.at(a.next()) + pad_wave.at(b.next()));
            break;
        case Voice::Bass:
            v = bass_wave.at(a.next());
            break;
        case Voice::Bell: {
            const double mod = sine_wave.at(b.next()) * (index + 0.15) / (2 * M_PI);
            const double p = a.next() + mod;
            v = sine_wave.at(p - std::floor(p));
            index *= index_decay;
            break;
        }
        case Voice::Pluck:
            v = pluck_wave.at(a.next()) + static_cast<float>(bright) * sine_wave.at(b.next());
            bright *= bright_decay;
            break;
        case Voice::Flute: {
            // Vibrato comes in after a quarter of a second, as a player would add it.
            const double wobble = i > vibrato_start ? 0.004 * sine_wave.at(c.next()) : 0.0;
            a.step = f * (1 + wobble);
            v = flute_wave.at(a.next());
            break;
        }
        }
        v *= static_cast<float>(level * drop * fade);
        const size_t at = (first + i) % frames;
        out[2 * at] += v * left;
        out[2 * at + 1] += v * right;
    }
}

// Schroeder reverb: four parallel combs and two allpasses, for one channel of an interleaved
// buffer. It works on whole blocks with plain arrays, which keeps even an unoptimised build quick.
class Room {
public:
    Room(int rate, int channel)
    {
        const int lengths[6] = {1557, 1617, 1491, 1422, 225, 556};
        const double scale = rate / 44100.0;
        size_t offset = 0;
        for (int i = 0; i < 6; ++i) {
            m_start[i] = offset;
            m_length[i] = static_cast<size_t>((lengths[i] + (i < 4 ? 23 : 11) * channel) * scale);
            offset += m_length[i];
        }
        m_lines.assign(offset, 0.0f);
    }

    // Reads frames [first, last) of channel `channel` from `in`; writes the wet signal to `wet`
    // (same layout) when it is not null.
    void process(const float* in, float* wet, size_t first, size_t last, int channel)
    {
        float* lines = m_lines.data();
        for (size_t n = first; n < last; ++n) {
            const float x = in[2 * n + channel];
            float out = 0;
            for (int i = 0; i < 4; ++i) {
                float* cell = lines + m_start[i] + m_pos[i];
                const float y = *cell;
                m_damp[i] = y * 0.6f + m_damp[i] * 0.4f;
                *cell = x + m_damp[i] * 0.82f;
                if (++m_pos[i] == m_length[i])
                    m_pos[i] = 0;
                out += y;
            }
            for (int i = 4; i < 6; ++i) {
                float* cell = lines + m_start[i] + m_pos[i];
                const float delayed = *cell;
                *cell = out + delayed * 0.5f;
                out = delayed - out * 0.5f;
                if (++m_pos[i] == m_length[i])
                    m_pos[i] = 0;
            }
            if (wet)
                wet[2 * n + channel] = out * 0.25f;
        }
    }

private:
    std::vector<float> m_lines;
    size_t m_start[6] {};
    size_t m_length[6] {};
    size_t m_pos[6] {};
    float m_damp[4] {};
};

}  // namespace

std::vector<float> render_notes(const std::vector<Note>& notes, double seconds, int sample_rate)
{
    const size_t frames = static_cast<size_t>(seconds * sample_rate);
    std::vector<float> dry(frames * 2, 0.0f);
    for (const Note& n : notes)
        add_note(n, dry, frames, sample_rate);

    // The room first hears the last seconds of the track, so that the start already carries the
    // reverb tail of the end and the loop point is seamless.
    const size_t preroll = std::min(frames, static_cast<size_t>(4 * sample_rate));
    std::vector<float> out(frames * 2);
    for (int channel = 0; channel < 2; ++channel) {
        Room room(sample_rate, channel);
        room.process(dry.data(), nullptr, frames - preroll, frames, channel);
        room.process(dry.data(), out.data(), 0, frames, channel);
    }
    float peak = 0;
    for (size_t i = 0; i < 2 * frames; ++i) {
        out[i] = dry[i] * 0.8f + out[i] * 0.5f;
        peak = std::max(peak, std::fabs(out[i]));
    }
    // A calm level with headroom.
    const float gain = peak > 0 ? 0.7f / peak : 1.0f;
    for (float& v : out)
        v *= gain;
    return out;
}

}  // namespace mkassets
