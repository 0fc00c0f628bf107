/*
 * Plays a clip into a window in response to MCI commands and timed service calls. A play sets an
 * origin on the clock, and every due time is that origin plus a time in the clip. One frame is
 * decoded ahead; when it falls due its pixels are swapped into the shown picture, the next is
 * decoded and the shown one is drawn. The mode decides how the position is read: from the clock
 * while playing, from a stored value otherwise, so mode changes must save it. Completion, failure
 * and interruption each settle the pending notice.
 */
#include "mci/DigitalVideoDevice.h"

#include <algorithm>

#include "base/Clock.h"
#include "gdi/RowConverter.h"
#include "gdi/Screen.h"
#include "gdi/WindowDc.h"
#include "kernel/PathMapper.h"
#include "win32/user.h"

namespace plat::mci {
namespace {

// Allocated once and not freed, so a device destroyed late in the program's exit can still take
// itself off the list.
std::vector<DigitalVideoDevice*>& registry() {
  static auto* devices = new std::vector<DigitalVideoDevice*>;
  return *devices;
}

std::uint64_t now() { return Clock::instance().now_ms(); }

template <typename T>
T* block(DWORD_PTR params) {
  return reinterpret_cast<T*>(params);
}

}  // namespace

const std::vector<DigitalVideoDevice*>& DigitalVideoDevice::open_devices() { return registry(); }

Result<std::unique_ptr<DigitalVideoDevice>> DigitalVideoDevice::open(MCIDEVICEID id, const char* element) {
  std::string posix = TRY(to_posix_path(element));
  auto clip = TRY(ClipDecoder::open(posix));
  return std::unique_ptr<DigitalVideoDevice>(new DigitalVideoDevice(id, std::move(clip)));
}

DigitalVideoDevice::DigitalVideoDevice(MCIDEVICEID id, std::unique_ptr<ClipDecoder> clip)
    : m_id(id), m_clip(std::move(clip)), m_notice(id) {
  // Until MCI_PUT says otherwise the clip is drawn unscaled at the window's client origin.
  m_destination = Rect::from_size(0, 0, m_clip->width(), m_clip->height());
  registry().push_back(this);
  wm::EventSources::instance().add(this);
}

// Both lists hold plain pointers to this device, so it must leave them before it goes.
DigitalVideoDevice::~DigitalVideoDevice() {
  wm::EventSources::instance().remove(this);
  std::erase(registry(), this);
}

// Commands that break out of the switch share the notice code at the end. A return inside the
// switch skips it, as errors do, and as a play does because its notice comes later.
MCIERROR DigitalVideoDevice::command(UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  if ((flags & MCI_NOTIFY) && !parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  MCIERROR result = 0;
  switch (command) {
    case MCI_PLAY:
      // A play notifies by itself: at its end, or at once when there is nothing left to play.
      return play(flags, parameters ? *block<MCI_PLAY_PARMS>(parameters) : MCI_PLAY_PARMS{});
    case MCI_RESUME:
      // A resume when not paused does nothing and succeeds, and a notice asked for is sent at
      // once.
      if (m_mode != Mode::Paused) break;
      // Only MCI_NOTIFY is passed on, so positions in the block are ignored and playing continues
      // from where it was paused.
      return play(flags & MCI_NOTIFY, parameters ? *block<MCI_PLAY_PARMS>(parameters) : MCI_PLAY_PARMS{});
    case MCI_STOP:
    case MCI_CLOSE:
      halt(Mode::Stopped);
      m_notice.abort();
      break;
    case MCI_PAUSE:
      if (m_mode == Mode::Playing) halt(Mode::Paused);
      m_notice.abort();
      break;
    case MCI_SEEK: {
      std::uint64_t to = 0;
      // MCI_SEEK_TO_END takes precedence over MCI_TO; for MCI_SEEK_TO_START the target stays 0.
      if (flags & MCI_SEEK_TO_END) {
        to = m_clip->length_ms();
      } else if (flags & MCI_TO) {
        if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
        to = block<MCI_SEEK_PARMS>(parameters)->dwTo;
      } else if (!(flags & MCI_SEEK_TO_START)) {
        return MCIERR_MISSING_PARAMETER;
      }
      // Missing parameters were refused above with the play untouched. The range check sits in
      // seek_to, so a target beyond the end is refused after the play has stopped.
      halt(Mode::Stopped);
      m_notice.abort();
      result = seek_to(to);
      break;
    }
    case MCI_STATUS:
      if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
      result = status(flags, *block<MCI_STATUS_PARMS>(parameters));
      break;
    case MCI_WHERE:
      if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
      result = where(flags, *block<MCI_DGV_RECT_PARMS>(parameters));
      break;
    case MCI_PUT:
      result = put(flags, block<MCI_DGV_RECT_PARMS>(parameters));
      break;
    case MCI_WINDOW: {
      if (!(flags & MCI_DGV_WINDOW_HWND)) return MCIERR_UNSUPPORTED_FUNCTION;
      if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
      HWND window = block<MCI_DGV_WINDOW_PARMS>(parameters)->hWnd;
      // A null window is accepted and detaches the clip: drawing then does nothing until another
      // window is set.
      if (window && !IsWindow(window)) return MCIERR_NO_WINDOW;
      m_window = window;
      draw_shown();
      break;
    }
    case MCI_REALIZE:
      // True-colour screens have no palette to realise.
      break;
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
  // Any other command that asks for a notice has done its work by now.
  if (result == 0 && (flags & MCI_NOTIFY)) {
    // Arming first supersedes a notice still pending, so even a status query with MCI_NOTIFY ends
    // the notice of a running play.
    m_notice.arm(reinterpret_cast<HWND>(block<MCI_GENERIC_PARMS>(parameters)->dwCallback));
    m_notice.finish(MCI_NOTIFY_SUCCESSFUL);
  }
  return result;
}

MCIERROR DigitalVideoDevice::where(DWORD_PTR flags, MCI_DGV_RECT_PARMS& parameters) const {
  if (flags & MCI_DGV_WHERE_SOURCE) {
    parameters.rc = RECT{0, 0, m_clip->width(), m_clip->height()};
  } else if (flags & MCI_DGV_WHERE_DESTINATION) {
    // In these blocks right and bottom carry the width and height, not edges: a 320 x 240 picture
    // at (10, 20) is reported as 10, 20, 320, 240. put() reads them the same way.
    parameters.rc = RECT{m_destination.left, m_destination.top, m_destination.width(), m_destination.height()};
  } else {
    return MCIERR_MISSING_PARAMETER;
  }
  return 0;
}

MCIERROR DigitalVideoDevice::put(DWORD_PTR flags, const MCI_DGV_RECT_PARMS* parameters) {
  if (!(flags & MCI_DGV_PUT_DESTINATION))
    return (flags & MCI_DGV_PUT_SOURCE) ? MCIERR_UNSUPPORTED_FUNCTION : MCIERR_MISSING_PARAMETER;
  if (flags & MCI_DGV_RECT) {
    if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
    const RECT& rc = parameters->rc;
    if (rc.right <= 0 || rc.bottom <= 0) return MCIERR_OUTOFRANGE;
    m_destination = Rect::from_size(rc.left, rc.top, rc.right, rc.bottom);
  } else {
    // Without MCI_DGV_RECT the destination goes back to the clip's own size at the origin.
    m_destination = Rect::from_size(0, 0, m_clip->width(), m_clip->height());
  }
  draw_shown();
  return 0;
}

MCIERROR DigitalVideoDevice::play(DWORD_PTR flags, const MCI_PLAY_PARMS& parameters) {
  if (flags & MCI_WAIT) return MCIERR_UNSUPPORTED_FUNCTION;  // the interface thread never waits for a clip
  const std::uint64_t length = m_clip->length_ms();
  // The range checks come before halt(), so a refused position leaves a running play as it was.
  if ((flags & MCI_FROM) && parameters.dwFrom > length) return MCIERR_OUTOFRANGE;
  if ((flags & MCI_TO) && parameters.dwTo > length) return MCIERR_OUTOFRANGE;
  // Stores the current position, from which a play without MCI_FROM goes on.
  halt(Mode::Stopped);
  if (flags & MCI_FROM) {
    if (MCIERROR error = seek_to(parameters.dwFrom)) return error;
  }
  // Must follow seek_to, which sets the stop to the clip's end for its own search.
  m_stop_ms = (flags & MCI_TO) ? parameters.dwTo : length;
  if (flags & MCI_NOTIFY) m_notice.arm(reinterpret_cast<HWND>(parameters.dwCallback));
  else m_notice.abort();
  // Cleared here so that the test below sees only a failure of this play's own decoding.
  m_failed = false;
  // A frame already held from a seek or an earlier play is kept; decoding again would skip it. If
  // nothing is left to play, the command succeeds and its notice goes out at once.
  if (m_position_ms >= m_stop_ms || (!m_ahead && !decode_ahead())) {
    // A clip whose next frame cannot be decoded, or that has no frame at all, does not play.
    if (m_failed || m_clip->frame_index() < 0) return MCIERR_INVALID_FILE;
    m_mode = Mode::Stopped;
    m_notice.finish(MCI_NOTIFY_SUCCESSFUL);
    return 0;
  }
  m_mode = Mode::Playing;
  // Puts the clip's time 0 in the past by the position: at clock 10000 and position 2000 the
  // origin is 8000, so a frame stamped 2040 is due at 10040.
  m_origin_ms = now() - m_position_ms;
  m_lateness.clear();
  m_dropped = 0;
  return 0;
}

// Decodes from the clip's start and discards frames that end at or before the target, so the cost
// grows with the position. With 40 ms frames, a seek to 100 drops those at 0 and 40 and holds the
// one at 80, which lasts until 120.
MCIERROR DigitalVideoDevice::seek_to(std::uint64_t position_ms) {
  if (position_ms > m_clip->length_ms()) return MCIERR_OUTOFRANGE;
  m_ahead = false;
  m_position_ms = 0;
  // decode_ahead refuses frames at or past the stop, so an earlier MCI_TO would cut the search
  // short.
  m_stop_ms = m_clip->length_ms();
  if (m_clip->rewind().is_error()) return MCIERR_INVALID_FILE;
  // The frame on screen at that position comes first when playing resumes.
  while (decode_ahead() && m_clip->frame_time_ms() + m_clip->frame_duration_ms() <= position_ms) m_ahead = false;
  m_position_ms = position_ms;
  return 0;
}

MCIERROR DigitalVideoDevice::status(DWORD_PTR flags, MCI_STATUS_PARMS& params) const {
  if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  switch (params.dwItem) {
    case MCI_STATUS_MODE:
      params.dwReturn = m_mode == Mode::Playing ? MCI_MODE_PLAY : m_mode == Mode::Paused ? MCI_MODE_PAUSE : MCI_MODE_STOP;
      return 0;
    case MCI_STATUS_LENGTH:
      params.dwReturn = m_clip->length_ms();
      return 0;
    case MCI_STATUS_POSITION:
      params.dwReturn = position_ms();
      return 0;
    case MCI_STATUS_READY:
      params.dwReturn = TRUE;
      return 0;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

std::uint64_t DigitalVideoDevice::position_ms() const {
  if (m_mode != Mode::Playing) return m_position_ms;
  // Service may come later than the stop time, so the reported position is capped there.
  return std::min(now() - m_origin_ms, m_stop_ms);
}

void DigitalVideoDevice::halt(Mode mode) {
  // The position has to be read before the mode changes, since position_ms() uses the clock only
  // while playing.
  if (m_mode == Mode::Playing) m_position_ms = position_ms();
  m_mode = mode;
}

bool DigitalVideoDevice::decode_ahead() {
  auto decoded = m_clip->next();
  if (decoded.is_error()) {
    fail_stream();
    return false;
  }
  // False both at the clip's end and for a frame due at or after the stop, which this play does
  // not show.
  m_ahead = decoded.value() && m_clip->frame_time_ms() < m_stop_ms;
  return m_ahead;
}

// halt() runs first so that the position reached is kept, and the notice goes out once the device
// is already stopped.
void DigitalVideoDevice::fail_stream() {
  halt(Mode::Stopped);
  m_ahead = false;
  m_failed = true;
  m_notice.finish(MCI_NOTIFY_FAILURE);
}

std::optional<std::uint64_t> DigitalVideoDevice::next_deadline() const {
  if (m_mode != Mode::Playing) return std::nullopt;
  // With no frame left to show, the wake-up is the stop time, so the last frame stays up until
  // then before the play completes.
  return m_origin_ms + (m_ahead ? m_clip->frame_time_ms() : m_stop_ms);
}

// Takes every frame that has fallen due but draws only the newest. With origin 1000 and frames at
// 0, 50 and 100, a call at 1110 counts two as dropped and draws the third with a lateness of 10.
void DigitalVideoDevice::service(std::uint64_t now_ms) {
  if (m_mode != Mode::Playing) return;
  bool taken = false;
  std::uint64_t due = 0;
  while (m_ahead && m_origin_ms + m_clip->frame_time_ms() <= now_ms) {
    // A frame taken here and replaced before it was drawn was late past its successor's time.
    if (taken) ++m_dropped;
    due = m_origin_ms + m_clip->frame_time_ms();
    // The swap must come before decode_ahead, which writes the next picture into the decoder's
    // buffer.
    m_clip->swap_pixels(m_shown);
    m_shown_frame = m_clip->frame_index();
    taken = true;
    if (!decode_ahead()) break;
  }
  if (taken) {
    draw_shown();
    m_lateness.push_back(static_cast<std::uint32_t>(now_ms - due));
  }
  // The mode is tested again because a decoding failure in the loop has already stopped the device
  // and sent its failure notice; no success may follow.
  if (m_mode == Mode::Playing && !m_ahead && m_origin_ms + m_stop_ms <= now_ms) {
    m_position_ms = m_stop_ms;
    m_mode = Mode::Stopped;
    m_notice.finish(MCI_NOTIFY_SUCCESSFUL);
  }
}

void DigitalVideoDevice::window_painted(HWND hwnd) {
  if (hwnd == m_window) draw_shown();
}

void DigitalVideoDevice::draw_shown() {
  // m_shown holds no picture until the first frame has been taken.
  if (!m_window || m_shown_frame < 0) return;
  const WindowDcGeometry g = window_dc_geometry(m_window, false);
  if (!g.valid) return;
  Surface& screen = screen_surface();
  const Rect target = m_destination.translated(g.origin.x, g.origin.y);
  // All three areas are in screen coordinates; cutting to the screen as well keeps the row writes
  // below inside its memory.
  Region area = g.visible.intersected(target.intersected({0, 0, screen.width(), screen.height()}));
  if (area.is_empty()) return;

  const int w = m_clip->width();
  const int h = m_clip->height();
  Surface frame(w, h, PixelFormat::Bgrx32, m_shown.data(), w * 4);
  RowConverter converter(frame, screen);
  const int bpp = bytes_per_pixel(screen.format());
  // Equal sizes take the direct path, which needs no column table.
  const bool scaled = target.width() != w || target.height() != h;
  std::vector<int> xs;
  for (const Rect& r : area.rects()) {
    if (scaled) {
      xs.resize(static_cast<std::size_t>(r.width()));
      // Source columns are measured from the target's left edge, not the piece's, so the pieces of
      // a partly covered window line up. For a 320-wide clip shown 640 wide, the pixel 101 from
      // the left takes column 50. Rows are picked the same way below.
      for (int x = r.left; x < r.right; ++x)
        xs[static_cast<std::size_t>(x - r.left)] = (x - target.left) * w / target.width();
    }
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint8_t* out = screen.row(y) + static_cast<std::ptrdiff_t>(r.left) * bpp;
      if (scaled) {
        converter.convert_mapped(out, frame.row((y - target.top) * h / target.height()), xs.data(), r.width());
      } else {
        converter.convert(out, frame.row(y - target.top), r.left - target.left, r.width());
      }
    }
    damage_screen(r);
  }
}

}  // namespace plat::mci
