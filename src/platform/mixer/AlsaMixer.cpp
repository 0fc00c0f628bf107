#include "mixer/AlsaMixer.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace plat::mixer {
namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

class AlsaElement final : public SystemMixer::Element {
 public:
  explicit AlsaElement(snd_mixer_elem_t* element) : m_element(element) {}

  void range(long& minimum, long& maximum) const override {
    if (snd_mixer_selem_get_playback_volume_range(m_element, &minimum, &maximum) < 0) minimum = maximum = 0;
  }

  long volume() const override {
    long loudest = 0;
    bool any = false;
    for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c) {
      const auto channel = static_cast<snd_mixer_selem_channel_id_t>(c);
      if (!snd_mixer_selem_has_playback_channel(m_element, channel)) continue;
      long value = 0;
      if (snd_mixer_selem_get_playback_volume(m_element, channel, &value) < 0) continue;
      loudest = any ? std::max(loudest, value) : value;
      any = true;
    }
    return loudest;
  }

  bool set_volume(long value) override { return snd_mixer_selem_set_playback_volume_all(m_element, value) >= 0; }

 private:
  snd_mixer_elem_t* m_element;
};

}  // namespace

void AlsaMixer::silence_errors() { snd_lib_error_set_handler(silent); }

std::unique_ptr<SystemMixer> AlsaMixer::open() {
  silence_errors();
  snd_mixer_t* handle = nullptr;
  if (snd_mixer_open(&handle, 0) < 0) return std::make_unique<SystemMixer>();
  if (snd_mixer_attach(handle, "default") < 0 || snd_mixer_selem_register(handle, nullptr, nullptr) < 0 ||
      snd_mixer_load(handle) < 0) {
    snd_mixer_close(handle);
    return std::make_unique<SystemMixer>();
  }
  return std::unique_ptr<AlsaMixer>(new AlsaMixer(handle));
}

AlsaMixer::~AlsaMixer() { snd_mixer_close(m_handle); }

SystemMixer::Element* AlsaMixer::find(const std::string& name) {
  snd_mixer_selem_id_t* id = nullptr;
  snd_mixer_selem_id_alloca(&id);
  snd_mixer_selem_id_set_index(id, 0);
  snd_mixer_selem_id_set_name(id, name.c_str());
  snd_mixer_elem_t* element = snd_mixer_find_selem(m_handle, id);
  if (!element || !snd_mixer_selem_has_playback_volume(element)) return nullptr;
  auto found = std::make_unique<AlsaElement>(element);
  long minimum = 0, maximum = 0;
  found->range(minimum, maximum);
  if (minimum >= maximum) return nullptr;
  return m_elements.emplace_back(std::move(found)).get();
}

bool AlsaMixer::take_events() {
  const int count = snd_mixer_poll_descriptors_count(m_handle);
  if (count <= 0) return false;
  std::vector<pollfd> fds(static_cast<std::size_t>(count));
  if (snd_mixer_poll_descriptors(m_handle, fds.data(), static_cast<unsigned>(count)) < 0) return false;
  // A timeout of 0 only asks what is ready now, so the caller is never held up.
  if (::poll(fds.data(), fds.size(), 0) <= 0) return false;
  unsigned short revents = 0;
  snd_mixer_poll_descriptors_revents(m_handle, fds.data(), static_cast<unsigned>(count), &revents);
  if (!(revents & (POLLIN | POLLPRI | POLLERR))) return false;
  snd_mixer_handle_events(m_handle);
  return true;
}

}  // namespace plat::mixer
