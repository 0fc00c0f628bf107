#pragma once
// The system's own mixer under the mixer's lines: playback-volume elements by name, each with a raw
// range, and the changes made to them outside the program. A backend opens one while a mixer handle
// is open. This base class is "no system mixer": it has no element, so every line stays the
// program's own output gain. The SDL backend's is the default ALSA device's (mixer/AlsaMixer.h).

#include <string>

namespace plat::mixer {

class SystemMixer {
 public:
  // One playback-volume element; it lives as long as the mixer that found it.
  class Element {
   public:
    virtual ~Element() = default;
    virtual void range(long& minimum, long& maximum) const = 0;
    // The loudest channel's value.
    virtual long volume() const = 0;
    virtual bool set_volume(long value) = 0;
  };

  virtual ~SystemMixer() = default;

  // The element of that name with a range of more than one value, or null.
  virtual Element* find(const std::string& name) {
    (void)name;
    return nullptr;
  }

  // Takes in whatever changed outside since the last call, without waiting. True when anything came.
  virtual bool take_events() { return false; }
};

}  // namespace plat::mixer
