#include "mixer/Mixer.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "win32/kernel.h"

namespace plat::mixer {
namespace {

// The wait for the system mixer's events is capped at this while a window wants to hear of them.
constexpr std::uint64_t SYSTEM_POLL_MS = 100;
// 101 steps have 100 gaps, so one step is 65500 / 100 = 655.
constexpr DWORD LAYER_STEP = LAYER_RANGE.maximum / (LAYER_RANGE.steps - 1);

// The layer's own settings, beside the program's in the Windows folder.
constexpr const char* SETTINGS_FILE = "C:\\WINDOWS\\VelmoraLayer.ini";
constexpr const char* SETTINGS_SECTION = "Mixer";

std::vector<Line> standard_lines() {
  return {
      {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 0x00000000, 1, "Speakers", "Master", "Master", OutputGain::Master},
      {MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, 0x00010000, 2, "Wave", "PCM", "Wave", OutputGain::Wave},
      {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 0x00010001, 3, "CD Audio", "CD", "CD", OutputGain::Music},
  };
}

}  // namespace

Mixer& Mixer::instance() {
  // Never deleted, so the mixer can still be used while other static objects are being destroyed.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

Mixer::Mixer() : m_lines(standard_lines()) {}

void Mixer::load() {
  if (m_loaded) return;
  m_loaded = true;
  for (Line& line : m_lines) {
    // A missing key reads as the maximum, so a line starts at full volume. A stored number outside
    // the range is pulled to its nearest end: 70000 becomes 65500.
    const UINT value = GetPrivateProfileInt(SETTINGS_SECTION, line.setting, static_cast<INT>(line.range.maximum), SETTINGS_FILE);
    line.value = std::clamp<DWORD>(value, line.range.minimum, line.range.maximum);
  }
}

void Mixer::save(const Line& line) const {
  const std::string value = std::to_string(line.value);
  WritePrivateProfileString(SETTINGS_SECTION, line.setting, value.c_str(), SETTINGS_FILE);
}

HMIXER Mixer::open(HWND callback) {
  load();
  if (m_handles.size() == 0) {
    attach_system();
    wm::EventSources::instance().add(this);
  }
  return static_cast<HMIXER>(m_handles.add(std::make_unique<Handle>(Handle{callback})));
}

bool Mixer::close(HMIXER handle) {
  if (!m_handles.remove(handle)) return false;
  // Event service stops before the elements it reads are released.
  if (m_handles.size() == 0) {
    wm::EventSources::instance().remove(this);
    detach_system();
  }
  return true;
}

void Mixer::attach_system() {
  m_system = backend().open_system_mixer();
  for (Line& line : m_lines) {
    if (!line.present) continue;
    line.system = m_system->find(line.element);
    if (!line.system) continue;
    line.range = LAYER_RANGE;
    line.raw_written = -1;
    line.raw_seen = line.system->volume();
    // The system's element is this line's volume now; the program's own gain stays out of the way.
    backend().audio().set_gain(line.gain, 1.0);
  }
}

void Mixer::detach_system() {
  // The elements belong to the mixer handle, so the pointers are dropped before the handle is
  // closed.
  for (Line& line : m_lines) line.system = nullptr;
  m_system.reset();
}

// The three lookups skip lines that are not present and return a pointer into m_lines, which goes
// stale when reset_for_testing() replaces the table.
Line* Mixer::line_by_type(DWORD component_type) {
  for (Line& line : m_lines)
    if (line.present && line.component_type == component_type) return &line;
  return nullptr;
}

Line* Mixer::line_by_id(DWORD line_id) {
  for (Line& line : m_lines)
    if (line.present && line.line_id == line_id) return &line;
  return nullptr;
}

Line* Mixer::line_by_control(DWORD control_id) {
  for (Line& line : m_lines)
    if (line.present && line.control_id == control_id) return &line;
  return nullptr;
}

DWORD Mixer::value(Line& line) {
  if (!line.system) return line.value;
  const long raw = line.system->volume();
  line.raw_seen = raw;
  if (raw == line.raw_written) return line.value;
  long minimum = 0, maximum = 0;
  line.system->range(minimum, maximum);
  if (maximum <= minimum) return LAYER_RANGE.minimum;
  const double fraction = std::clamp(static_cast<double>(raw - minimum) / static_cast<double>(maximum - minimum), 0.0, 1.0);
  return static_cast<DWORD>(std::lround(fraction * (LAYER_RANGE.steps - 1))) * LAYER_STEP;
}

bool Mixer::set_value(Line& line, DWORD value) {
  if (value < line.range.minimum || value > line.range.maximum) return false;
  if (line.system) {
    long minimum = 0, maximum = 0;
    line.system->range(minimum, maximum);
    const double fraction = static_cast<double>(value - LAYER_RANGE.minimum) / (LAYER_RANGE.maximum - LAYER_RANGE.minimum);
    const long raw = minimum + std::lround(fraction * static_cast<double>(maximum - minimum));
    if (!line.system->set_volume(raw)) return false;
    line.value = value;
    line.raw_written = raw;
    line.raw_seen = raw;
  } else {
    line.value = value;
    apply_gain(line);
    save(line);
  }
  changed(line);
  return true;
}

// Gives the value's place in its range, so 32750 in 0..65500 is 0.5. An absent line, an empty
// range or a line on the system mixer gives 1.0, which leaves the sound unscaled.
double Mixer::output_gain(OutputGain which) {
  load();
  for (const Line& line : m_lines) {
    if (line.gain != which) continue;
    if (!line.present || line.system || line.range.maximum <= line.range.minimum) return 1.0;
    return static_cast<double>(line.value - line.range.minimum) / (line.range.maximum - line.range.minimum);
  }
  return 1.0;
}

void Mixer::apply_gain(const Line& line) { backend().audio().set_gain(line.gain, output_gain(line.gain)); }

void Mixer::changed(const Line& line) {
  // Posting does not wait for the receiving window. The handle that made the change is told too,
  // and handles opened without a window are skipped.
  m_handles.for_each([&](void* handle, const Handle& h) {
    if (h.callback) PostMessage(h.callback, MM_MIXM_CONTROL_CHANGE, reinterpret_cast<WPARAM>(handle), line.control_id);
  });
}

std::optional<std::uint64_t> Mixer::next_deadline() const {
  if (std::none_of(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.system != nullptr; }))
    return std::nullopt;
  bool listening = false;
  m_handles.for_each([&](void*, const Handle& h) { listening |= h.callback != nullptr; });
  if (!listening) return std::nullopt;
  return Clock::instance().now_ms() + SYSTEM_POLL_MS;
}

void Mixer::service(std::uint64_t) {
  if (!m_system->take_events()) return;
  for (Line& line : m_lines) {
    if (!line.system) continue;
    const long raw = line.system->volume();
    if (raw == line.raw_seen) continue;
    line.raw_seen = raw;
    changed(line);
  }
}

void Mixer::configure_line_for_testing(DWORD component_type, std::optional<FaderRange> range) {
  load();
  for (Line& line : m_lines) {
    if (line.component_type != component_type) continue;
    line.present = range.has_value();
    if (range) {
      line.range = *range;
      // A line given a new range starts at its minimum, while a null range only hides the line.
      line.value = range->minimum;
    }
  }
}

void Mixer::reset_for_testing() {
  while (m_handles.size() > 0) {
    HMIXER first = nullptr;
    // The loop only picks a handle and close() runs after it, so the table is not changed while
    // being walked. Going through close() also detaches the system mixer with the last handle.
    m_handles.for_each([&](void* handle, const Handle&) {
      if (!first) first = static_cast<HMIXER>(handle);
    });
    close(first);
  }
  m_lines = standard_lines();
  m_loaded = false;
}

}  // namespace plat::mixer
