// The audio mixer: handles, lines by component type or id, the one volume control of each line and
// its value.

#include <cstring>

#include "mixer/Mixer.h"
#include "win32/mmsystem.h"

using plat::mixer::Line;
using plat::mixer::Mixer;

namespace {

// The device a call addresses: an open handle with MIXER_OBJECTF_HANDLE, else device id 0.
MMRESULT check_device(HMIXER mixer, DWORD flags) {
  if (flags & MIXER_OBJECTF_HANDLE) return Mixer::instance().is_open(mixer) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
  return reinterpret_cast<std::uintptr_t>(mixer) == 0 ? MMSYSERR_NOERROR : MMSYSERR_BADDEVICEID;
}

// strncpy leaves no terminator when the name fills the buffer, so the last byte is set by hand. A
// name that is too long is cut to size - 1 characters.
void copy_name(char* out, std::size_t size, const char* name) {
  std::strncpy(out, name, size - 1);
  out[size - 1] = '\0';
}

// A line id with a non-zero high word is a source, whose number is the low word: 0x00010002 is
// source 2. Any other id is the destination, which reports two connections, while a source reports
// none.
void describe_line(const Line& line, MIXERLINE& out) {
  // Saved because the reset below clears the whole structure, including the size the caller filled
  // in.
  const DWORD size = out.cbStruct;
  out = MIXERLINE{};
  out.cbStruct = size;
  out.dwLineID = line.line_id;
  out.dwDestination = 0;
  out.dwSource = line.line_id >> 16 ? line.line_id & 0xFFFF : 0;
  out.dwComponentType = line.component_type;
  out.cChannels = 1;
  out.cConnections = line.line_id >> 16 ? 0 : 2;
  out.cControls = 1;
  copy_name(out.szShortName, sizeof out.szShortName, line.name);
  copy_name(out.szName, sizeof out.szName, line.name);
}

void describe_control(const Line& line, MIXERCONTROL& out) {
  out = MIXERCONTROL{};
  out.cbStruct = sizeof out;
  out.dwControlID = line.control_id;
  out.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  // Uniform means that one value serves all channels, which matches how the details calls read and
  // write it.
  out.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM;
  copy_name(out.szShortName, sizeof out.szShortName, "Volume");
  copy_name(out.szName, sizeof out.szName, "Volume");
  out.Bounds.dwMinimum = line.range.minimum;
  out.Bounds.dwMaximum = line.range.maximum;
  out.Metrics.cSteps = line.range.steps;
}

// The control of a details request, after the checks both directions share.
MMRESULT details_control(HMIXER mixer, const MIXERCONTROLDETAILS* details, DWORD flags, Line*& line) {
  if (MMRESULT r = check_device(mixer, flags)) return r;
  // cbDetails is the size of one entry, not of the array. The array at paDetails must have room
  // for cChannels entries, as reading the volume fills that many.
  if (!details || details->cChannels == 0 || details->cbDetails != sizeof(MIXERCONTROLDETAILS_UNSIGNED) ||
      !details->paDetails)
    return MMSYSERR_INVALPARAM;
  if ((flags & MIXER_GETCONTROLDETAILSF_QUERYMASK) != MIXER_GETCONTROLDETAILSF_VALUE) return MMSYSERR_INVALFLAG;
  line = Mixer::instance().line_by_control(details->dwControlID);
  // Callers may use line without a null check once this returns no error.
  return line ? MMSYSERR_NOERROR : MIXERR_INVALCONTROL;
}

}  // namespace

MMRESULT mixerOpen(HMIXER* mixer, UINT id, DWORD_PTR callback, DWORD_PTR, DWORD flags) {
  // The handle is cleared right after this check, so that later failures leave null in it.
  if (!mixer) return MMSYSERR_INVALPARAM;
  *mixer = nullptr;
  if (id != 0) return MMSYSERR_BADDEVICEID;
  HWND window = nullptr;
  // The whole CALLBACK_WINDOW pattern must be present before callback is taken for a window. A
  // null window is accepted, but a handle that is not a window is refused.
  if ((flags & CALLBACK_WINDOW) == CALLBACK_WINDOW) {
    window = reinterpret_cast<HWND>(callback);
    if (window && !IsWindow(window)) return MMSYSERR_INVALPARAM;
  }
  *mixer = Mixer::instance().open(window);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) { return Mixer::instance().close(mixer) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE; }

MMRESULT mixerGetLineInfo(HMIXER mixer, LPMIXERLINE line, DWORD flags) {
  if (MMRESULT r = check_device(mixer, flags)) return r;
  if (!line) return MMSYSERR_INVALPARAM;
  Line* found = nullptr;
  // The query selects which field of the caller's structure is the key. The same structure is
  // overwritten with the answer, but only once a line is found, so an error leaves it unchanged.
  switch (flags & MIXER_GETLINEINFOF_QUERYMASK) {
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
      found = Mixer::instance().line_by_type(line->dwComponentType);
      break;
    case MIXER_GETLINEINFOF_LINEID:
      found = Mixer::instance().line_by_id(line->dwLineID);
      break;
    case MIXER_GETLINEINFOF_DESTINATION:
      // Destination 0 is the only one, and its line id is 0 too.
      if (line->dwDestination == 0) found = Mixer::instance().line_by_id(0);
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  if (!found) return MIXERR_INVALLINE;
  describe_line(*found, *line);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControls(HMIXER mixer, LPMIXERLINECONTROLS controls, DWORD flags) {
  if (MMRESULT r = check_device(mixer, flags)) return r;
  // Room for one entry is enough, because each line has a single control.
  if (!controls || controls->cControls < 1 || controls->cbmxctrl < sizeof(MIXERCONTROL) || !controls->pamxctrl)
    return MMSYSERR_INVALPARAM;
  Line* found = nullptr;
  switch (flags & MIXER_GETLINECONTROLSF_QUERYMASK) {
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
      found = Mixer::instance().line_by_id(controls->dwLineID);
      // An unknown line and a control type the line lacks give different errors, so the line is
      // checked first.
      if (!found) return MIXERR_INVALLINE;
      if (controls->dwControlType != MIXERCONTROL_CONTROLTYPE_VOLUME) return MIXERR_INVALCONTROL;
      break;
    case MIXER_GETLINECONTROLSF_ONEBYID:
      found = Mixer::instance().line_by_control(controls->dwControlID);
      if (!found) return MIXERR_INVALCONTROL;
      // A caller that asks by control may not know the line, so its id is handed back.
      controls->dwLineID = found->line_id;
      break;
    case MIXER_GETLINECONTROLSF_ALL:
      found = Mixer::instance().line_by_id(controls->dwLineID);
      if (!found) return MIXERR_INVALLINE;
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  // Writes just the first entry, even when the caller made room for more, and leaves cControls as
  // it was.
  describe_control(*found, *controls->pamxctrl);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetControlDetails(HMIXER mixer, LPMIXERCONTROLDETAILS details, DWORD flags) {
  Line* line = nullptr;
  if (MMRESULT r = details_control(mixer, details, flags, line)) return r;
  const DWORD value = Mixer::instance().value(*line);
  auto* out = static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails);
  // The line holds one value, so a request for two channels gets the same number twice.
  for (DWORD c = 0; c < details->cChannels; ++c) out[c].dwValue = value;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerSetControlDetails(HMIXER mixer, LPMIXERCONTROLDETAILS details, DWORD flags) {
  Line* line = nullptr;
  if (MMRESULT r = details_control(mixer, details, flags, line)) return r;
  // Only the first channel's value is used; entries for other channels are ignored.
  const DWORD value = static_cast<const MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails)[0].dwValue;
  // A value outside the line's range is refused, not clamped, and the volume stays as it was.
  if (value < line->range.minimum || value > line->range.maximum) return MMSYSERR_INVALPARAM;
  return Mixer::instance().set_value(*line, value) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}
