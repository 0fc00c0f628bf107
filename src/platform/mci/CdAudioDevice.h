#pragma once
// The CD-audio device: the disc of mci/CdDisc.h played through a track output, one track after
// another from the play's start to its end. A play's end that lies at or past the end of the disc
// is the end of the disc; a start past the last track is an error and changes nothing.
//
// Ends of tracks are found on the interface thread: the device is an event source, serviced on every
// wake of the queue. A clock output gives the deadline of the track's end; a sound output wakes the
// thread when its track runs out. At a track's end the next track of the range starts; at the end of
// the range the play stops there and its notice, if any, reports success.

#include <memory>

#include "mci/CdDisc.h"
#include "mci/MciDevice.h"
#include "mci/Notification.h"
#include "sound/ClockTrackOutput.h"
#include "wm/EventSources.h"

namespace plat::mci {

class CdAudioDevice final : public Device, public wm::EventSource {
 public:
  // Null when the program folder has no Music\Track01.ogg.
  static std::unique_ptr<CdAudioDevice> open(MCIDEVICEID id);
  ~CdAudioDevice() override;

  MCIERROR command(UINT command, DWORD_PTR flags, DWORD_PTR parameters) override;
  std::optional<std::uint64_t> next_deadline() const override;
  void service(std::uint64_t now_ms) override;

 private:
  // A place on the disc: track (1-based; count() + 1 at 0 is the end of the disc) and the
  // milliseconds into it.
  struct Place {
    std::size_t track = 1;
    std::uint64_t ms = 0;
    friend bool operator<(const Place& a, const Place& b) { return a.track != b.track ? a.track < b.track : a.ms < b.ms; }
  };
  enum class Mode { Stopped, Playing, Paused };

  CdAudioDevice(MCIDEVICEID id, CdDisc disc, std::unique_ptr<TrackOutput> output);

  MCIERROR play(DWORD_PTR flags, const MCI_PLAY_PARMS& parameters);
  MCIERROR status(DWORD_PTR flags, MCI_STATUS_PARMS& parameters) const;
  void pause();
  void resume();
  void stop();
  bool start_track(std::size_t track, std::uint64_t ms);
  void end_of_range();

  Place here() const;
  Place end_of_disc() const { return {m_disc.count() + 1, 0}; }
  // A position in the current time format read as a place; false when it lies outside the disc.
  bool read_place(DWORD value, Place& out) const;
  DWORD write_place(const Place& place) const;
  DWORD write_length(std::uint64_t ms) const;
  std::uint64_t disc_ms(const Place& place) const { return m_disc.start_ms(place.track) + place.ms; }
  Place place_at(std::uint64_t disc_ms) const;

  CdDisc m_disc;
  std::unique_ptr<TrackOutput> m_output;
  ClockTrackOutput m_clock;  // the output when there is no sound, or a track will not play
  TrackOutput* m_playing_on = nullptr;
  Notification m_notice;
  Mode m_mode = Mode::Stopped;
  DWORD m_time_format = MCI_FORMAT_MSF;
  std::size_t m_track = 1;  // the track playing or paused
  Place m_stopped_at;       // where a stopped play stands
  Place m_end;              // where the play ends
};

}  // namespace plat::mci
