#pragma once
// Mixer device 0: three lines (speakers 4, wave-out 4104, compact disc 4101), each with one volume
// fader. A line is the system mixer's element ("Master", "PCM", "CD") when the default device has
// one, otherwise the program's own output gain (backend audio), whose value is kept across runs in
// the layer's settings file under the Windows folder.
//
// Faders report 0..65500 in 101 steps, so every percentage is a value of its own. A line on the
// system mixer remembers the last value written with the raw value it became: reading that raw
// value back gives the value written, so a slide never jumps after the player lets go; any other raw
// value (changed outside) maps to the nearest step.
//
// Handles: every open handle with a callback window is told of every change, made through any
// handle or outside the program (the system mixer's events, read without waiting on every wake of
// the queue, and at least every 100 ms while such a handle is open and a line is the system's). The
// system mixer is attached while a handle is open.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "base/HandleTable.h"
#include "mixer/SystemMixer.h"
#include "win32/mmsystem.h"
#include "win32/user.h"
#include "wm/EventSources.h"

namespace plat::mixer {

struct FaderRange {
  DWORD minimum;
  DWORD maximum;
  DWORD steps;
};
constexpr FaderRange LAYER_RANGE{0, 65500, 101};

struct Line {
  DWORD component_type;
  DWORD line_id;
  DWORD control_id;
  const char* name;
  const char* element;  // the system mixer's element
  const char* setting;  // its key in the layer's settings
  OutputGain gain;
  bool present = true;
  FaderRange range = LAYER_RANGE;
  DWORD value = LAYER_RANGE.maximum;  // in-process: the value; system: the last value written
  SystemMixer::Element* system = nullptr;
  long raw_written = -1;  // system: the raw value `value` became
  long raw_seen = -1;     // system: the raw value last read
};

class Mixer final : public wm::EventSource {
 public:
  static Mixer& instance();

  HMIXER open(HWND callback);
  bool close(HMIXER handle);
  bool is_open(HMIXER handle) const { return m_handles.lookup(handle) != nullptr; }

  Line* line_by_type(DWORD component_type);
  Line* line_by_id(DWORD line_id);
  Line* line_by_control(DWORD control_id);
  DWORD value(Line& line);
  // `value` must lie in the line's range.
  bool set_value(Line& line, DWORD value);

  // The program's own output gain for that line, 0..1 (full for a line on the system mixer).
  double output_gain(OutputGain which);

  std::optional<std::uint64_t> next_deadline() const override;
  void service(std::uint64_t now_ms) override;

  // Tests: an in-process line with another range, or none at all; back to the three standard lines.
  void configure_line_for_testing(DWORD component_type, std::optional<FaderRange> range);
  void reset_for_testing();

 private:
  struct Handle {
    HWND callback;
  };
  Mixer();
  void attach_system();
  void detach_system();
  void changed(const Line& line);
  void apply_gain(const Line& line);
  // The in-process values kept in the layer's settings, read once.
  void load();
  void save(const Line& line) const;

  std::vector<Line> m_lines;
  HandleTable<Handle> m_handles{HandleKind::Mixer};
  std::unique_ptr<SystemMixer> m_system;  // while a handle is open
  bool m_loaded = false;
};

}  // namespace plat::mixer
