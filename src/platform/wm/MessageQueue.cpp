#include "wm/MessageQueue.h"

#include <algorithm>

#include "backend/Backend.h"
#include "base/Clock.h"
#include "wm/EventSources.h"
#include "wm/InputRouter.h"
#include "wm/Painter.h"
#include "wm/ScreenPresenter.h"
#include "wm/TimerQueue.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {

WindowTree& tree() { return WindowTree::instance(); }

bool in_range(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

// Raw input has no message number yet, so it is matched by the range of messages it could become.
bool overlaps(UINT lo, UINT hi, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return lo <= last && first <= hi;
}

bool for_window(HWND hwnd, HWND filter) { return !filter || (hwnd && tree().is_ancestor(filter, hwnd)); }

}  // namespace

MessageQueue& MessageQueue::instance() {
  static MessageQueue* queue = new MessageQueue;
  return *queue;
}

void MessageQueue::clear() {
  m_items.clear();
  m_quit.reset();
}

void MessageQueue::post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The position and time are those of posting, not of taking.
  POINT pt{InputRouter::instance().cursor_pos().x, InputRouter::instance().cursor_pos().y};
  m_items.push_back({false, MSG{hwnd, message, wparam, lparam, static_cast<DWORD>(Clock::instance().now_ms()), pt}, {}});
}

void MessageQueue::post_input(const QueuedInput& input) {
  // Moves the program has not taken yet collapse into the latest one.
  if (input.kind == QueuedInput::Kind::Pointer && input.pointer.kind == PointerEvent::Kind::Move &&
      !m_items.empty() && m_items.back().is_input && m_items.back().input.kind == QueuedInput::Kind::Pointer &&
      m_items.back().input.pointer.kind == PointerEvent::Kind::Move) {
    // Only the last item is merged, so move, move, press, move becomes move, press, move. The flag
    // is carried over, or an ordinary move after SetCursorPos would lose the forced message.
    bool forced = m_items.back().input.forced_move || input.forced_move;
    m_items.back().input = input;
    m_items.back().input.forced_move = forced;
    return;
  }
  m_items.push_back({true, {}, input});
}

// Kept outside the list so it can wait behind posted messages; a second call replaces the exit
// code.
void MessageQueue::post_quit(int exit_code) { m_quit = exit_code; }

void MessageQueue::withdraw(const std::function<bool(const MSG&)>& which) {
  // Raw input is left alone, since it has no message to show to `which`.
  std::erase_if(m_items, [&](const Item& item) { return !item.is_input && which(item.msg); });
}

bool MessageQueue::take(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  for (std::size_t i = 0; i < m_items.size();) {
    Item& item = m_items[i];
    if (!item.is_input) {
      // Messages without a window are kept. Those for a destroyed window go even when the caller
      // only peeks or filters for something else.
      if (item.msg.hwnd && !tree().get(item.msg.hwnd)) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (in_range(item.msg.message, first, last) && for_window(item.msg.hwnd, filter)) {
        out = item.msg;
        if (remove) m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
      ++i;
      continue;
    }
    bool pointer = item.input.kind == QueuedInput::Kind::Pointer;
    // Hit testing has not run yet, so pointer input may still become a client or a non-client
    // message and both ranges are tried.
    bool wanted = pointer ? overlaps(WM_MOUSEFIRST, WM_MOUSELAST, first, last) || overlaps(WM_NCMOUSEMOVE, WM_NCLBUTTONUP, first, last)
                          : overlaps(WM_KEYDOWN, WM_SYSCHAR, first, last);
    // Turning input into a message has effects (activation, cursor, double clicks): only when taken.
    if (filter || !wanted || !remove) {
      ++i;
      continue;
    }
    // Copied and erased before translation, because translation sends messages whose handlers may
    // change this list and leave `item` dangling.
    QueuedInput input = item.input;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    MSG msg;
    if (InputRouter::instance().translate(input, msg) && in_range(msg.message, first, last)) {
      out = msg;
      return true;
    }
    // The list may have changed during translation, so the old index means nothing and the scan
    // starts again.
    i = 0;
  }
  if (m_quit) {
    bool posted_ahead = false;
    // Only posted messages hold the quit back; input left in the list does not.
    for (const Item& item : m_items) posted_ahead |= !item.is_input;
    if (!posted_ahead) {
      out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*m_quit), 0, static_cast<DWORD>(Clock::instance().now_ms()), {}};
      if (remove) m_quit.reset();
      return true;
    }
  }
  if (in_range(WM_PAINT, first, last)) {
    if (HWND h = Painter::instance().next_to_paint(filter)) {
      // Nothing is removed here. The window is reported again until its update region and frame
      // flag are cleared by painting or validating.
      out = MSG{h, WM_PAINT, 0, 0, static_cast<DWORD>(Clock::instance().now_ms()), {}};
      return true;
    }
  }
  if (in_range(WM_TIMER, first, last)) {
    if (TimerQueue::instance().take_due(Clock::instance().now_ms(), remove, out,
                                        [&](HWND h) { return !filter || (h && for_window(h, filter)); }))
      return true;
  }
  return false;
}

std::optional<std::uint64_t> MessageQueue::next_deadline() const {
  auto timer = TimerQueue::instance().next_due();
  auto source = EventSources::instance().next_deadline();
  if (timer && source) return std::min(*timer, *source);
  // Empty when neither has a deadline; the wait then has no time limit.
  return timer ? timer : source;
}

bool MessageQueue::peek(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  backend().poll_events();
  EventSources::instance().service_all();
  bool found = take(out, filter, first, last, remove);
  if (!found) present_screen_damage();
  return found;
}

void MessageQueue::get(MSG& out, HWND filter, UINT first, UINT last) {
  for (;;) {
    backend().poll_events();
    EventSources::instance().service_all();
    if (take(out, filter, first, last, true)) return;
    present_screen_damage();
    backend().wait_events(next_deadline());
  }
}

void MessageQueue::wait() {
  backend().poll_events();
  EventSources::instance().service_all();
  // Returns without blocking when something is already pending.
  if (!idle()) return;
  present_screen_damage();
  backend().wait_events(next_deadline());
}

bool MessageQueue::idle() const {
  if (!m_items.empty() || m_quit) return false;
  if (Painter::instance().next_to_paint(nullptr)) return false;
  auto due = next_deadline();
  // A deadline equal to the current time counts as due, so the queue is not idle then.
  return !due || *due > Clock::instance().now_ms();
}

}  // namespace plat::wm
