/*
 * Holds at most one pending notice, which leaves as a posted message once its outcome is known.
 */
#include "mci/Notification.h"

#include "mci/MciLog.h"
#include "wm/MessageQueue.h"

namespace plat::mci {

void Notification::arm(HWND callback) {
  if (m_pending) finish(MCI_NOTIFY_SUPERSEDED);
  m_callback = callback;
  m_pending = true;
}

void Notification::finish(WPARAM code) {
  // Ending twice is harmless: the second call finds nothing pending.
  if (!m_pending) return;
  m_pending = false;
  log_notice(m_device, code, m_callback);
  PostMessage(m_callback, MM_MCINOTIFY, code, static_cast<LPARAM>(m_device));
}

void Notification::abort() {
  const MCIDEVICEID device = m_device;
  // Comes first because a play that has just ended has nothing pending, yet its success may still
  // be queued.
  wm::MessageQueue::instance().withdraw([device](const MSG& msg) {
    return msg.message == MM_MCINOTIFY && msg.wParam == MCI_NOTIFY_SUCCESSFUL &&
           msg.lParam == static_cast<LPARAM>(device);
  });
  finish(MCI_NOTIFY_ABORTED);
}

}  // namespace plat::mci
