#pragma once
// The system mixer through alsa-lib: the simple elements of the default device ("default" is the
// PulseAudio or PipeWire plugin on a desktop, a card's own controls elsewhere). alsa-lib's own error
// printing is silenced for good: a machine without sound is no error of the program's.

#include <alsa/asoundlib.h>

#include <memory>
#include <string>

namespace plat::mixer {

class AlsaMixer {
 public:
  // Null when the default device has no mixer (no card, no server).
  static std::unique_ptr<AlsaMixer> open();
  // From now on alsa-lib prints nothing, whoever calls it (SDL's sound output opens it too).
  static void silence_errors();
  ~AlsaMixer();
  AlsaMixer(const AlsaMixer&) = delete;
  AlsaMixer& operator=(const AlsaMixer&) = delete;

  // The playback-volume element of that name, or null.
  snd_mixer_elem_t* find(const std::string& name) const;
  static void range(snd_mixer_elem_t* element, long& minimum, long& maximum);
  // The loudest channel's value.
  static long volume(snd_mixer_elem_t* element);
  static bool set_volume(snd_mixer_elem_t* element, long value);

  // Takes in whatever changed outside since the last call, without waiting. True when anything came.
  bool take_events();

 private:
  explicit AlsaMixer(snd_mixer_t* handle) : m_handle(handle) {}
  snd_mixer_t* m_handle;
};

}  // namespace plat::mixer
