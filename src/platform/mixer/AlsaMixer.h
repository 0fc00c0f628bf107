#pragma once
// The system mixer through alsa-lib: the simple elements of the default device ("default" is the
// PulseAudio or PipeWire plugin on a desktop, a card's own controls elsewhere). alsa-lib's own error
// printing is silenced for good: a machine without sound is no error of the program's. Only the
// backends open it; the core sees a SystemMixer.

#include <alsa/asoundlib.h>

#include <memory>
#include <string>
#include <vector>

#include "mixer/SystemMixer.h"

namespace plat::mixer {

class AlsaMixer final : public SystemMixer {
 public:
  // The default device's mixer, or "no system mixer" when it has none (no card, no server).
  static std::unique_ptr<SystemMixer> open();
  // From now on alsa-lib prints nothing, whoever calls it (SDL's sound output opens it too).
  static void silence_errors();
  ~AlsaMixer() override;
  AlsaMixer(const AlsaMixer&) = delete;
  AlsaMixer& operator=(const AlsaMixer&) = delete;

  Element* find(const std::string& name) override;
  bool take_events() override;

 private:
  explicit AlsaMixer(snd_mixer_t* handle) : m_handle(handle) {}
  snd_mixer_t* m_handle;
  std::vector<std::unique_ptr<Element>> m_elements;
};

}  // namespace plat::mixer
