/*
 * Plays sounds and music through one mixer device, which the first sound or track request tries to
 * open. That single attempt decides for the rest of the object's life whether output works. Gains
 * may arrive earlier; they are stored and applied once the device is open. The mixer reads a
 * sound's samples in place, so the channel is halted before the chunk is freed or its buffer
 * changed.
 */
#include "backend/sdl/SdlAudio.h"

#include <cstdio>
#include <memory>

#include "backend/sdl/SdlTrackOutput.h"
#include "mixer/AlsaMixer.h"
#include "mixer/Mixer.h"

namespace plat {
namespace {

// PlaySound's own channel; no other channel is ever used.
constexpr int SOUND_CHANNEL = 0;

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Adding 0.5 rounds to the nearest step: with a maximum of 128, a gain of 0.7 gives 90.1, cut to
// 90.
int volume_of(double gain) { return static_cast<int>(gain * MIX_MAX_VOLUME + 0.5); }

}  // namespace

SdlAudio::~SdlAudio() {
  if (!m_open) return;
  // The audio thread may still be reading m_sound, which is destroyed only after this body.
  Mix_HaltChannel(SOUND_CHANNEL);
  if (m_chunk) Mix_FreeChunk(m_chunk);
  Mix_CloseAudio();
}

bool SdlAudio::ensure_open() {
  if (m_tried) return m_open;
  // Set before the attempt, so a failure is remembered too and not retried on every sound.
  m_tried = true;
  mixer::AlsaMixer::silence_errors();
  // The events subsystem carries the music's end from the audio thread to the interface thread.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", Mix_GetError());
    return false;
  }
  Uint16 format = 0;
  // The device may have a different rate or channel count from those requested, so play() converts
  // to what is read back here; the sample format was not allowed to change.
  Mix_QuerySpec(&m_frequency, &format, &m_channels);
  Mix_AllocateChannels(1);
  Mix_ReserveChannels(1);
  m_open = true;
  if (!m_gains_known) {
    for (OutputGain which : {OutputGain::Master, OutputGain::Wave, OutputGain::Music})
      m_gains[static_cast<int>(which)] = mixer::Mixer::instance().output_gain(which);
    m_gains_known = true;
  }
  for (OutputGain which : {OutputGain::Master, OutputGain::Wave, OutputGain::Music}) apply_gain(which);
  return true;
}

void SdlAudio::play(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
  if (!ensure_open()) return;
  // Sounds are short: convert the whole sound here, so the mixer only copies.
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, static_cast<Uint8>(m_channels), m_frequency));
  if (!stream) return;
  // One second of mono at 22050 Hz is 22050 * 1 * 2 = 44100 bytes.
  std::size_t in_bytes = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
  if (in_bytes > static_cast<std::size_t>(INT32_MAX)) return;
  if (SDL_AudioStreamPut(stream.get(), samples, static_cast<int>(in_bytes)) != 0) return;
  // Without the flush the stream may hold back the sound's last samples, waiting for more input.
  if (SDL_AudioStreamFlush(stream.get()) != 0) return;
  std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                                      sizeof(std::int16_t));
  int got = SDL_AudioStreamGet(stream.get(), converted.data(), static_cast<int>(converted.size() * sizeof(std::int16_t)));
  converted.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);

  // Must precede the swap, which would otherwise take away the buffer being played. Since
  // conversion comes first, a sound that fails to convert leaves the current one playing.
  stop();
  if (converted.empty()) return;
  m_sound.swap(converted);
  // The chunk borrows m_sound's memory, and freeing it later leaves the samples to the vector.
  m_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_sound.data()),
                              static_cast<Uint32>(m_sound.size() * sizeof(std::int16_t)));
  if (m_chunk) Mix_PlayChannel(SOUND_CHANNEL, m_chunk, 0);
}

void SdlAudio::stop() {
  if (!m_open) return;
  Mix_HaltChannel(SOUND_CHANNEL);
  if (m_chunk) Mix_FreeChunk(m_chunk);
  m_chunk = nullptr;
  m_sound.clear();
}

bool SdlAudio::is_playing() const { return m_open && Mix_Playing(SOUND_CHANNEL) != 0; }

std::unique_ptr<TrackOutput> SdlAudio::open_track_output() {
  if (!ensure_open()) return nullptr;
  return std::make_unique<SdlTrackOutput>();
}

void SdlAudio::set_gain(OutputGain which, double gain) {
  m_gains[static_cast<int>(which)] = gain;
  m_gains_known = true;
  if (m_open) apply_gain(which);
}

void SdlAudio::apply_gain(OutputGain which) {
  const int volume = volume_of(m_gains[static_cast<int>(which)]);
  switch (which) {
    case OutputGain::Master: Mix_MasterVolume(volume); break;
    case OutputGain::Wave: Mix_Volume(SOUND_CHANNEL, volume); break;
    case OutputGain::Music: Mix_VolumeMusic(volume); break;
  }
}

}  // namespace plat
