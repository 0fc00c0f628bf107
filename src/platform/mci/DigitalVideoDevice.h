#pragma once
// The "avivideo" device: a clip file drawn into a window at a destination rectangle, on the layer's
// clock. Each frame is drawn at its due time (start of play + its time stamp) on the interface
// thread, clipped to the window's visible region so that windows above stay above, and the next
// frame is decoded at once so that the following deadline only needs the copy. After the last
// frame's time has passed the device stops and completes its notification; a damaged stream stops
// it with MCI_NOTIFY_FAILURE. The last frame drawn stays on screen, and is drawn again whenever the
// window has painted over it.

#include <memory>
#include <optional>

#include "gfx/Rect.h"
#include "mci/ClipDecoder.h"
#include "mci/MciDevice.h"
#include "mci/Notification.h"
#include "wm/EventSources.h"

namespace plat::mci {

class DigitalVideoDevice final : public Device, public wm::EventSource {
 public:
  // `element`: the Windows-style path of the clip.
  static Result<std::unique_ptr<DigitalVideoDevice>> open(MCIDEVICEID id, const char* element);
  ~DigitalVideoDevice() override;

  MCIERROR command(UINT command, DWORD_PTR flags, DWORD_PTR parameters) override;
  std::optional<std::uint64_t> next_deadline() const override;
  void service(std::uint64_t now_ms) override;
  void window_painted(HWND hwnd) override;

  MCIDEVICEID id() const { return m_id; }

  // The number of the frame on screen (0 = the first), or -1 before the first is drawn.
  int shown_frame() const { return m_shown_frame; }
  // Frames whose time passed before the one after them was due, so never drawn.
  int dropped_frames() const { return m_dropped; }
  // How late each frame of the last play reached the screen, in milliseconds past its time.
  const std::vector<std::uint32_t>& lateness_ms() const { return m_lateness; }
  // Every open clip device, for the automation dump and tests.
  static const std::vector<DigitalVideoDevice*>& open_devices();

 private:
  enum class Mode { Stopped, Playing, Paused };
  DigitalVideoDevice(MCIDEVICEID id, std::unique_ptr<ClipDecoder> clip);

  MCIERROR play(DWORD_PTR flags, const MCI_PLAY_PARMS& parameters);
  MCIERROR seek_to(std::uint64_t position_ms);
  MCIERROR status(DWORD_PTR flags, MCI_STATUS_PARMS& parameters) const;
  MCIERROR where(DWORD_PTR flags, MCI_DGV_RECT_PARMS& parameters) const;
  MCIERROR put(DWORD_PTR flags, const MCI_DGV_RECT_PARMS* parameters);
  void halt(Mode mode);
  void fail_stream();
  std::uint64_t position_ms() const;
  // Decodes the frame after the one shown; false at the end (or on a damaged stream, then failed).
  bool decode_ahead();
  void draw_shown();

  MCIDEVICEID m_id;
  std::unique_ptr<ClipDecoder> m_clip;
  Notification m_notice;
  Mode m_mode = Mode::Stopped;
  HWND m_window = nullptr;
  Rect m_destination;                // client coordinates of m_window
  std::uint64_t m_origin_ms = 0;     // while playing: the clock's time of the clip's time 0
  std::uint64_t m_position_ms = 0;   // while stopped or paused
  std::uint64_t m_stop_ms = 0;       // where playing ends: the clip's length, or MCI_TO
  bool m_ahead = false;
  bool m_failed = false;             // the stream broke: the play ended with MCI_NOTIFY_FAILURE              // the decoder holds the next frame, not drawn yet
  std::vector<std::uint8_t> m_shown; // the pixels of the frame on screen
  int m_shown_frame = -1;
  int m_dropped = 0;
  std::vector<std::uint32_t> m_lateness;
};

}  // namespace plat::mci
