#include "backend/sdl/SdlTrackOutput.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "backend/sdl/SdlAudio.h"
#include "kernel/RegularFile.h"

namespace plat {
namespace {

// Written by the interface thread, read by the hook on the audio thread, and the other way round.
std::atomic<std::uint64_t> s_playing{0};  // the play the mixer's music belongs to
std::atomic<std::uint64_t> s_ended{0};    // the last play that ran to its end
std::uint64_t s_last_play = 0;            // interface thread only

void on_music_finished() {
  s_ended.store(s_playing.load());
  wake_interface_thread();
}

// The track as SDL reads it, from a descriptor of our own; null when it is no regular file.
SDL_RWops* open_track(const std::string& path) {
  const int fd = open_regular_file(path);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
  if (!rw) std::fclose(file);
  return rw;
}

}  // namespace

SdlTrackOutput::~SdlTrackOutput() { halt(); }

bool SdlTrackOutput::start(const std::string& path, std::uint64_t offset_ms, std::uint64_t) {
  halt();
  if (!m_audio.ensure_open()) return false;
  SDL_RWops* track = open_track(path);
  if (!track) return false;
  m_music = Mix_LoadMUS_RW(track, SDL_TRUE);
  if (!m_music) return false;
  m_audio.hold_track();
  m_play = ++s_last_play;
  s_playing.store(m_play);
  Mix_HookMusicFinished(on_music_finished);
  if (Mix_PlayMusic(m_music, 0) != 0) {
    halt();
    return false;
  }
  if (offset_ms > 0) Mix_SetMusicPosition(static_cast<double>(offset_ms) / 1000.0);
  m_paused = false;
  return true;
}

void SdlTrackOutput::pause() {
  if (!m_music || m_paused) return;
  Mix_PauseMusic();
  m_held_at = position_ms();
  m_paused = true;
}

void SdlTrackOutput::resume() {
  if (!m_music || !m_paused) return;
  Mix_ResumeMusic();
  m_paused = false;
}

void SdlTrackOutput::halt() {
  if (!m_music) return;
  m_held_at = position_ms();
  s_playing.store(0);
  m_play = 0;
  Mix_HaltMusic();
  Mix_FreeMusic(m_music);
  m_music = nullptr;
  m_paused = false;
  m_audio.release_track();
}

std::uint64_t SdlTrackOutput::position_ms() const {
  if (!m_music) return m_held_at;
  const double seconds = Mix_GetMusicPosition(m_music);
  return seconds > 0 ? static_cast<std::uint64_t>(std::llround(seconds * 1000.0)) : 0;
}

bool SdlTrackOutput::ended() const { return m_play != 0 && s_ended.load() == m_play; }

}  // namespace plat
