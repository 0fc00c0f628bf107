#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace plat {
namespace {

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

}  // namespace

SdlAudio::~SdlAudio() {
  if (m_device) SDL_CloseAudioDevice(m_device);
}

bool SdlAudio::ensure_open() {
  if (m_tried) return m_device != 0;
  m_tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &m_device_format,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!m_device) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void SdlAudio::play(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
  if (!ensure_open()) return;
  // Sounds are short: convert the whole sound here, so the callback only copies.
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, m_device_format.channels, m_device_format.freq));
  if (!stream) return;
  std::size_t in_bytes = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
  if (in_bytes > static_cast<std::size_t>(INT32_MAX)) return;
  if (SDL_AudioStreamPut(stream.get(), samples, static_cast<int>(in_bytes)) != 0) return;
  if (SDL_AudioStreamFlush(stream.get()) != 0) return;
  std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                                      sizeof(std::int16_t));
  int got = SDL_AudioStreamGet(stream.get(), converted.data(), static_cast<int>(converted.size() * sizeof(std::int16_t)));
  converted.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);

  SDL_LockAudioDevice(m_device);
  m_sound.swap(converted);
  m_position = 0;
  SDL_UnlockAudioDevice(m_device);
}

void SdlAudio::stop() {
  if (!m_device) return;
  SDL_LockAudioDevice(m_device);
  m_sound.clear();
  m_position = 0;
  SDL_UnlockAudioDevice(m_device);
}

bool SdlAudio::is_playing() const {
  if (!m_device) return false;
  SDL_LockAudioDevice(m_device);
  bool playing = m_position < m_sound.size();
  SDL_UnlockAudioDevice(m_device);
  return playing;
}

void SdlAudio::fill(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  std::size_t wanted = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  std::size_t count = std::min(wanted, audio.m_sound.size() - audio.m_position);
  if (count) std::memcpy(stream, audio.m_sound.data() + audio.m_position, count * sizeof(std::int16_t));
  std::memset(stream + count * sizeof(std::int16_t), 0, static_cast<std::size_t>(length) - count * sizeof(std::int16_t));
  audio.m_position += count;
}

}  // namespace plat
