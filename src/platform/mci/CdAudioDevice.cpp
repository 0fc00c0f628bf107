/*
 * Carries out MCI commands on a disc whose tracks play one at a time on a sound output or a silent
 * clock. Commands change the mode, the current track and the range's end; the event queue then
 * drives playback through next_deadline and service, which start the next track or end the range.
 * Positions are held as a track and milliseconds, and converted to or from the caller's time
 * format only at the edges.
 */
#include "mci/CdAudioDevice.h"

#include "backend/Backend.h"
#include "base/Clock.h"

namespace plat::mci {
namespace {

constexpr std::uint64_t FRAMES_PER_SECOND = 75;

// Minutes, seconds and frames to milliseconds, rounded down: 1:02:30 is 62 * 1000 + 30 * 1000 / 75
// = 62400.
std::uint64_t msf_to_ms(DWORD minutes, DWORD seconds, DWORD frames) {
  return (minutes * 60ull + seconds) * 1000ull + frames * 1000ull / FRAMES_PER_SECOND;
}

// Part of a frame is dropped: 62400 ms is 4680 frames, which is 62 seconds and 30 frames, or
// 1:02:30.
DWORD ms_to_msf(std::uint64_t ms) {
  const std::uint64_t frames = ms * FRAMES_PER_SECOND / 1000;
  const std::uint64_t seconds = frames / FRAMES_PER_SECOND;
  return MCI_MAKE_MSF(static_cast<DWORD>(seconds / 60), static_cast<DWORD>(seconds % 60),
                      static_cast<DWORD>(frames % FRAMES_PER_SECOND));
}

}  // namespace

// A disc without tracks is refused, so the other methods can count on at least one track.
std::unique_ptr<CdAudioDevice> CdAudioDevice::open(MCIDEVICEID id) {
  CdDisc disc = CdDisc::load();
  if (disc.count() == 0) return nullptr;
  return std::unique_ptr<CdAudioDevice>(new CdAudioDevice(id, std::move(disc), backend().audio().open_track_output()));
}

CdAudioDevice::CdAudioDevice(MCIDEVICEID id, CdDisc disc, std::unique_ptr<TrackOutput> output)
    : m_disc(std::move(disc)), m_output(std::move(output)), m_notice(id) {
  m_end = end_of_disc();
  wm::EventSources::instance().add(this);
}

CdAudioDevice::~CdAudioDevice() {
  // The event sources hold a plain pointer to this device, so it must be taken out before the
  // object goes.
  wm::EventSources::instance().remove(this);
  if (m_playing_on) m_playing_on->halt();
}

MCIERROR CdAudioDevice::command(UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  const bool needs_block = command == MCI_PLAY || command == MCI_SET || command == MCI_STATUS;
  // These three read their parameter block; the other commands accept null and then give no
  // notice.
  if (needs_block && !parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  const auto* generic = reinterpret_cast<const MCI_GENERIC_PARMS*>(parameters);
  MCIERROR result = 0;
  switch (command) {
    case MCI_PLAY:
      // Returns directly because its notice must stay armed until the range ends, not be finished
      // below.
      return play(flags, *reinterpret_cast<const MCI_PLAY_PARMS*>(parameters));
    case MCI_PAUSE:
      pause();
      break;
    case MCI_RESUME:
      resume();
      break;
    case MCI_STOP:
    case MCI_CLOSE:
      stop();
      break;
    case MCI_SET: {
      if (!(flags & MCI_SET_TIME_FORMAT)) break;
      const DWORD format = reinterpret_cast<const MCI_SET_PARMS*>(parameters)->dwTimeFormat;
      if (format != MCI_FORMAT_MILLISECONDS && format != MCI_FORMAT_MSF && format != MCI_FORMAT_TMSF)
        return MCIERR_BAD_TIME_FORMAT;
      m_time_format = format;
      break;
    }
    case MCI_STATUS:
      result = status(flags, *reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
      break;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
  // Any other command that asks for a notice has done its work by now.
  if (result == 0 && (flags & MCI_NOTIFY) && generic) {
    m_notice.arm(reinterpret_cast<HWND>(generic->dwCallback));
    m_notice.finish(MCI_NOTIFY_SUCCESSFUL);
  }
  return result;
}

MCIERROR CdAudioDevice::play(DWORD_PTR flags, const MCI_PLAY_PARMS& parameters) {
  // Without MCI_FROM, play goes on from the current or stopped place.
  Place from = here();
  if ((flags & MCI_FROM) && !read_place(parameters.dwFrom, from)) return MCIERR_OUTOFRANGE;
  // read_place accepts the end of the disc, which can end a range but has no track to start.
  if (from.track > m_disc.count()) return MCIERR_OUTOFRANGE;
  Place to = end_of_disc();
  if (flags & MCI_TO) {
    // read_place may have written to its output before refusing, so the end is set again.
    if (!read_place(parameters.dwTo, to)) to = end_of_disc();
    if (!(from < to)) return MCIERR_OUTOFRANGE;
  }

  // Changes begin only after the range checks, so a play refused by them leaves the earlier notice
  // and range as they were.
  if (flags & MCI_NOTIFY)
    m_notice.arm(reinterpret_cast<HWND>(parameters.dwCallback));
  else
    m_notice.abort();
  m_end = to;
  // Playing from exactly where the pause stands resumes the output instead of starting the track
  // again.
  if (m_mode == Mode::Paused && from.track == m_track && from.ms == m_playing_on->position_ms()) {
    m_playing_on->resume();
    m_mode = Mode::Playing;
    return 0;
  }
  if (!start_track(from.track, from.ms)) return MCIERR_HARDWARE;
  return 0;
}

// The track must be from 1 to count(), as it indexes the disc. Once the sound output has failed it
// is gone, and later tracks run on the clock too.
bool CdAudioDevice::start_track(std::size_t track, std::uint64_t ms) {
  const CdTrack& t = m_disc.tracks[track - 1];
  if (m_playing_on) m_playing_on->halt();
  m_playing_on = m_output ? m_output.get() : &m_clock;
  if (!m_playing_on->start(t.path, ms, t.length_ms)) {
    // A track the sound output cannot play keeps its time silently, as the others would sound.
    m_output.reset();
    // The pointer still refers to the output just destroyed, so it must move to the clock before
    // anything uses it.
    m_playing_on = &m_clock;
    m_clock.start(t.path, ms, t.length_ms);
  }
  m_track = track;
  m_mode = Mode::Playing;
  return true;
}

void CdAudioDevice::pause() {
  m_notice.abort();
  if (m_mode != Mode::Playing) return;
  m_playing_on->pause();
  m_mode = Mode::Paused;
}

void CdAudioDevice::resume() {
  if (m_mode != Mode::Paused) return;
  m_playing_on->resume();
  m_mode = Mode::Playing;
}

void CdAudioDevice::stop() {
  m_notice.abort();
  if (m_mode == Mode::Stopped) return;
  // Read before the halt and the mode change: once stopped, here() returns m_stopped_at itself.
  m_stopped_at = here();
  m_playing_on->halt();
  m_mode = Mode::Stopped;
}

void CdAudioDevice::end_of_range() {
  m_playing_on->halt();
  m_mode = Mode::Stopped;
  // The end of the disc is stored as the end of the last track, so the current track stays a real
  // one: with 3 tracks, track 4 at 0 becomes track 3 at its full length.
  m_stopped_at = m_end.track > m_disc.count() ? Place{m_disc.count(), m_disc.tracks.back().length_ms} : m_end;
  m_notice.finish(MCI_NOTIFY_SUCCESSFUL);
}

std::optional<std::uint64_t> CdAudioDevice::next_deadline() const {
  if (m_mode != Mode::Playing) return std::nullopt;
  const std::uint64_t position = m_playing_on->position_ms();
  if (m_end.track == m_track && m_end.ms > position) {
    // An end inside this track: as far as the track has yet to play to it.
    std::uint64_t now = Clock::instance().now_ms();
    // With the clock at 50000, the end at 30000 and the position at 12000, the deadline is 68000.
    return now + (m_end.ms - position);
  }
  return m_playing_on->end_deadline();
}

void CdAudioDevice::service(std::uint64_t) {
  if (m_mode != Mode::Playing) return;
  // Tested before the track's own end, since a range may stop partway through a track.
  if (m_end.track == m_track && m_playing_on->position_ms() >= m_end.ms) return end_of_range();
  if (!m_playing_on->ended()) return;
  const std::size_t next = m_track + 1;
  // The next track starts only if its beginning lies before the end: a range ending at track 3, 0
  // ms finishes after track 2.
  if (next > m_disc.count() || !(Place{next, 0} < m_end)) return end_of_range();
  start_track(next, 0);
}

CdAudioDevice::Place CdAudioDevice::here() const {
  if (m_mode == Mode::Stopped) return m_stopped_at;
  return {m_track, m_playing_on->position_ms()};
}

bool CdAudioDevice::read_place(DWORD value, Place& out) const {
  if (m_time_format == MCI_FORMAT_TMSF) {
    const std::size_t track = MCI_TMSF_TRACK(value);
    if (track == 0) return false;
    const std::uint64_t ms = msf_to_ms(MCI_TMSF_MINUTE(value), MCI_TMSF_SECOND(value), MCI_TMSF_FRAME(value));
    if (track > m_disc.count()) {
      out = {track, ms};
      // Past the last track only the exact end of the disc is accepted: with 12 tracks, track 13
      // at 0:00:00.
      return ms == 0 && track == m_disc.count() + 1;
    }
    if (ms >= m_disc.tracks[track - 1].length_ms) return false;
    out = {track, ms};
    return true;
  }
  const std::uint64_t ms = m_time_format == MCI_FORMAT_MSF
                               ? msf_to_ms(MCI_MSF_MINUTE(value), MCI_MSF_SECOND(value), MCI_MSF_FRAME(value))
                               : value;
  // A position equal to the disc's length passes, and place_at turns it into the end of the disc.
  if (ms > m_disc.length_ms()) return false;
  out = place_at(ms);
  return true;
}

// Takes off whole tracks until the rest fits: with tracks of 200000 and 180000 ms, 250000 is track
// 2 at 50000, and 200000 is track 2 at 0.
CdAudioDevice::Place CdAudioDevice::place_at(std::uint64_t ms) const {
  for (std::size_t track = 1; track <= m_disc.count(); ++track) {
    const std::uint64_t length = m_disc.tracks[track - 1].length_ms;
    if (ms < length) return {track, ms};
    ms -= length;
  }
  return end_of_disc();
}

DWORD CdAudioDevice::write_place(const Place& place) const {
  if (m_time_format == MCI_FORMAT_TMSF) {
    const DWORD msf = ms_to_msf(place.ms);
    return MCI_MAKE_TMSF(static_cast<DWORD>(place.track), MCI_MSF_MINUTE(msf), MCI_MSF_SECOND(msf), MCI_MSF_FRAME(msf));
  }
  return write_length(disc_ms(place));
}

DWORD CdAudioDevice::write_length(std::uint64_t ms) const {
  if (m_time_format == MCI_FORMAT_MILLISECONDS) return static_cast<DWORD>(ms);
  return ms_to_msf(ms);  // lengths are minutes-seconds-frames in the tracks format too
}

MCIERROR CdAudioDevice::status(DWORD_PTR flags, MCI_STATUS_PARMS& parameters) const {
  if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  const bool of_track = (flags & MCI_TRACK) != 0;
  // Checked for every item asked with MCI_TRACK, so the length case can index the tracks by
  // dwTrack - 1.
  if (of_track && (parameters.dwTrack == 0 || parameters.dwTrack > m_disc.count())) return MCIERR_OUTOFRANGE;
  switch (parameters.dwItem) {
    case MCI_STATUS_MODE:
      parameters.dwReturn = m_mode == Mode::Playing  ? MCI_MODE_PLAY
                            : m_mode == Mode::Paused ? MCI_MODE_PAUSE
                                                     : MCI_MODE_STOP;
      return 0;
    case MCI_STATUS_NUMBER_OF_TRACKS:
      parameters.dwReturn = m_disc.count();
      return 0;
    case MCI_STATUS_CURRENT_TRACK:
      parameters.dwReturn = here().track;
      return 0;
    case MCI_STATUS_LENGTH:
      parameters.dwReturn = write_length(of_track ? m_disc.tracks[parameters.dwTrack - 1].length_ms : m_disc.length_ms());
      return 0;
    case MCI_STATUS_POSITION:
      parameters.dwReturn = write_place(of_track ? Place{parameters.dwTrack, 0} : here());
      return 0;
    // Both hold for any open device, since open refuses an empty disc.
    case MCI_STATUS_MEDIA_PRESENT:
    case MCI_STATUS_READY:
      parameters.dwReturn = TRUE;
      return 0;
    case MCI_STATUS_TIME_FORMAT:
      parameters.dwReturn = m_time_format;
      return 0;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

}  // namespace plat::mci
