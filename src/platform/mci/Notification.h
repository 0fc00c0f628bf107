#pragma once
// The one pending MM_MCINOTIFY of an MCI device: a command with MCI_NOTIFY arms it (superseding the
// notice armed before), and the device ends it with the code its play came to. A notice goes out as
// a posted message, so one for a window destroyed before it is taken is dropped by the queue.

#include "win32/mmsystem.h"
#include "win32/user.h"

namespace plat::mci {

class Notification {
 public:
  explicit Notification(MCIDEVICEID device) : m_device(device) {}

  // A new notice to `callback`; the pending one, if any, gets MCI_NOTIFY_SUPERSEDED.
  void arm(HWND callback);
  bool pending() const { return m_pending; }
  // Posts `code` for the pending notice, if any, and clears it.
  void finish(WPARAM code);
  // The pending notice ends with MCI_NOTIFY_ABORTED; a success of this device already posted and not
  // yet taken is withdrawn, so a play stopped or paused never restarts because of an old notice.
  void abort();

 private:
  MCIDEVICEID m_device;
  HWND m_callback = nullptr;
  bool m_pending = false;
};

}  // namespace plat::mci
