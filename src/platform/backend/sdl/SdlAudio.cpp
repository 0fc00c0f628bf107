#include "backend/sdl/SdlAudio.h"

#include <cstdio>
#include <memory>

#include "backend/sdl/SdlTrackOutput.h"
#include "base/Clock.h"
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

// The end of a sound is news for the interface thread: the device may have become idle.
void on_sound_finished(int) { wake_interface_thread(); }

}  // namespace

void wake_interface_thread() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

SdlAudio::~SdlAudio() { close_device(); }

bool SdlAudio::ensure_open() {
  if (m_open) return true;
  if (m_failed) return false;
  mixer::AlsaMixer::silence_errors();
  // The events subsystem carries the music's end from the audio thread to the interface thread.
  // Once: a device opened again after an idle spell needs no second reference.
  constexpr Uint32 NEEDED = SDL_INIT_AUDIO | SDL_INIT_EVENTS;
  if (SDL_WasInit(NEEDED) != NEEDED && SDL_InitSubSystem(NEEDED) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    m_failed = true;
    return false;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", Mix_GetError());
    m_failed = true;
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&m_frequency, &format, &m_channels);
  Mix_AllocateChannels(1);
  Mix_ReserveChannels(1);
  Mix_ChannelFinished(on_sound_finished);
  m_open = true;
  m_idle_since.reset();
  wm::EventSources::instance().add(this);
  if (!m_gains_known) {
    for (OutputGain which : {OutputGain::Master, OutputGain::Wave, OutputGain::Music})
      m_gains[static_cast<int>(which)] = mixer::Mixer::instance().output_gain(which);
    m_gains_known = true;
  }
  for (OutputGain which : {OutputGain::Master, OutputGain::Wave, OutputGain::Music}) apply_gain(which);
  return true;
}

void SdlAudio::close_device() {
  if (!m_open) return;
  wm::EventSources::instance().remove(this);
  stop();
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  m_open = false;
  m_idle_since.reset();
}

void SdlAudio::hold_track() {
  ++m_tracks;
  m_idle_since.reset();
}

void SdlAudio::release_track() {
  if (m_tracks > 0) --m_tracks;
  // The countdown starts now: nothing else may wake the interface thread to notice the idle device.
  if (m_open && m_tracks == 0 && !is_playing() && !m_idle_since) m_idle_since = Clock::instance().now_ms();
}

std::optional<std::uint64_t> SdlAudio::next_deadline() const {
  if (!m_open || !m_idle_since) return std::nullopt;
  return *m_idle_since + IDLE_CLOSE_MS;
}

void SdlAudio::service(std::uint64_t now_ms) {
  if (!m_open) return;
  if (m_tracks > 0 || is_playing()) {
    m_idle_since.reset();
    return;
  }
  if (!m_idle_since) m_idle_since = now_ms;
  else if (now_ms >= *m_idle_since + IDLE_CLOSE_MS) close_device();
}

void SdlAudio::play(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
  if (!ensure_open()) return;
  // Sounds are short: convert the whole sound here, so the mixer only copies.
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, static_cast<Uint8>(m_channels), m_frequency));
  if (!stream) return;
  std::size_t in_bytes = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
  if (in_bytes > static_cast<std::size_t>(INT32_MAX)) return;
  if (SDL_AudioStreamPut(stream.get(), samples, static_cast<int>(in_bytes)) != 0) return;
  if (SDL_AudioStreamFlush(stream.get()) != 0) return;
  std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                                      sizeof(std::int16_t));
  int got = SDL_AudioStreamGet(stream.get(), converted.data(), static_cast<int>(converted.size() * sizeof(std::int16_t)));
  converted.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);

  stop();
  if (converted.empty()) return;
  m_sound.swap(converted);
  m_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_sound.data()),
                              static_cast<Uint32>(m_sound.size() * sizeof(std::int16_t)));
  if (m_chunk && Mix_PlayChannel(SOUND_CHANNEL, m_chunk, 0) >= 0) m_idle_since.reset();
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
  return std::make_unique<SdlTrackOutput>(*this);
}

void SdlAudio::set_gain(OutputGain which, double gain) {
  m_gains[static_cast<int>(which)] = gain;
  m_gains_known = true;
  if (!m_open) return;
  apply_gain(which);
  // The music's volume is the product of the master gain and its own.
  if (which == OutputGain::Master) apply_gain(OutputGain::Music);
}

void SdlAudio::apply_gain(OutputGain which) {
  const double gain = m_gains[static_cast<int>(which)];
  switch (which) {
    case OutputGain::Master: Mix_MasterVolume(volume_of(gain)); break;
    case OutputGain::Wave: Mix_Volume(SOUND_CHANNEL, volume_of(gain)); break;
    case OutputGain::Music:
      Mix_VolumeMusic(volume_of(gain * m_gains[static_cast<int>(OutputGain::Master)]));
      break;
  }
}

}  // namespace plat
