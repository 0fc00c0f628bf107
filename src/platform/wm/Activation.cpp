/*
 * Changes the active window, focus and capture, then tells the windows concerned through
 * Dispatcher::send. Those handlers run at once and may call back in here or destroy windows, so
 * each change is stored before the first message and handles are looked up again afterwards.
 * Activation raises the window's group first and leaves giving focus to the WM_ACTIVATE handler.
 */
#include "wm/Activation.h"

#include <algorithm>

#include "wm/Dispatcher.h"
#include "wm/Painter.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {
WindowTree& tree() { return WindowTree::instance(); }

// The windows `top` owns, directly or through other owned windows, in their Z-order.
void collect_owned(HWND top, std::vector<HWND>& out) {
  // Recursion puts a window's own owned windows right after it, so the result is depth-first and
  // raise has to sort it again. The search in `out` stops duplicates and endless recursion on an
  // ownership cycle.
  for (HWND t : tree().top_levels()) {
    Window* w = tree().get(t);
    if (w && w->owner == top && std::find(out.begin(), out.end(), t) == out.end()) {
      out.push_back(t);
      collect_owned(t, out);
    }
  }
}
}  // namespace

Activation& Activation::instance() {
  static Activation* activation = new Activation;
  return *activation;
}

void Activation::reset() { m_active = m_focus = m_capture = nullptr; }

void Activation::raise(HWND top) {
  Window* w = tree().get(top);
  if (!w || w->is_child()) return;
  std::vector<HWND> group;
  collect_owned(top, group);
  // Keep the owned windows' relative order: they are taken in the list's order.
  std::vector<HWND> ordered;
  for (HWND t : tree().top_levels()) {
    if (std::find(group.begin(), group.end(), t) != group.end()) ordered.push_back(t);
  }
  // The raised window goes last, beneath the windows it owns: with A, D, B from the top and D
  // owned by B, raising B gives D, B, A.
  ordered.push_back(top);
  const std::vector<HWND> before = tree().top_levels();
  // The group already leads the list in this order, so nothing is relinked or exposed.
  if (before.size() >= ordered.size() && std::equal(ordered.begin(), ordered.end(), before.begin())) return;
  std::vector<Region> was;
  // The visible regions must be taken before unlinking; subtracting them later leaves just the
  // newly uncovered parts to expose.
  for (HWND h : ordered) was.push_back(tree().visible_region(*tree().get(h), true, false));
  for (HWND h : ordered) tree().unlink(*tree().get(h));
  std::size_t pos = 0;
  for (HWND h : ordered) tree().link(*tree().get(h), pos++);
  // What the raised windows now cover has to show them.
  for (std::size_t i = 0; i < ordered.size(); ++i)
    Painter::instance().expose(tree().visible_region(*tree().get(ordered[i]), true, false).subtracted(was[i]));
}

void Activation::activate(HWND top, WORD how) {
  if (top && !tree().get(top)) return;
  if (top == m_active) {
    if (top) raise(top);
    return;
  }
  HWND old = m_active;
  // Stored before the messages go out, so a handler that asks for the active window gets the new
  // one.
  m_active = top;
  if (old && tree().get(old)) {
    Dispatcher::send(old, WM_NCACTIVATE, FALSE, 0);
    Dispatcher::send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  }
  if (!top) {
    set_focus(nullptr);
    return;
  }
  raise(top);
  // The focus does not stay in a window that is no longer active.
  if (m_focus && !tree().is_ancestor(top, m_focus)) set_focus(nullptr);
  // The handlers run so far may have activated another window or destroyed this one; announcing
  // the activation would then be false.
  if (m_active != top || !tree().get(top)) return;
  Window* w = tree().get(top);
  Dispatcher::send(top, WM_NCACTIVATE, TRUE, 0);
  // The high word tells the handler that the window is minimized, in which case the default
  // procedure leaves the focus alone.
  Dispatcher::send(top, WM_ACTIVATE, MAKEWPARAM(how, w->minimized ? 1 : 0), reinterpret_cast<LPARAM>(old));
}

void Activation::activate_next(HWND leaving) {
  Window* w = tree().get(leaving);
  if (w) {
    Window* owner = tree().get(w->owner);
    if (owner && !owner->destroying && tree().is_shown(*owner)) {
      activate(owner->handle);
      return;
    }
  }
  for (HWND t : tree().top_levels()) {
    Window* cand = tree().get(t);
    // `leaving` may still be listed and shown at this point, so it is skipped by handle.
    if (t == leaving || !cand || cand->destroying || !tree().is_shown(*cand)) continue;
    activate(t);
    return;
  }
  activate(nullptr);
}

// Returns the previous focus. Null can mean that there was none or that `hwnd` is unknown, in
// which case nothing changes.
HWND Activation::set_focus(HWND hwnd) {
  if (hwnd && !tree().get(hwnd)) return nullptr;
  HWND old = m_focus;
  if (old == hwnd) return old;
  m_focus = hwnd;
  if (old && tree().get(old)) Dispatcher::send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed `hwnd`, so WM_SETFOCUS is
  // sent only if it still holds.
  if (hwnd && m_focus == hwnd && tree().get(hwnd))
    Dispatcher::send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND Activation::set_capture(HWND hwnd) {
  if (hwnd && !tree().get(hwnd)) return nullptr;
  HWND old = m_capture;
  if (old == hwnd) return old;
  m_capture = hwnd;
  // Only the window losing the capture is told; the new holder gets no message.
  if (old && tree().get(old)) Dispatcher::send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

void Activation::release_capture() {
  // Nothing held: nobody hears of it, so handlers that release from WM_CAPTURECHANGED end.
  if (!m_capture) return;
  set_capture(nullptr);
}

void Activation::forget_subtree(HWND hwnd, bool to_parent) {
  if (m_capture && tree().is_ancestor(hwnd, m_capture)) release_capture();
  if (m_focus && tree().is_ancestor(hwnd, m_focus)) {
    Window* w = tree().get(hwnd);
    Window* parent = w ? tree().get(w->parent) : nullptr;
    // With no usable parent, or when the caller did not ask for it, the focus becomes null.
    set_focus(to_parent && parent && !parent->destroying ? parent->handle : nullptr);
  }
}

bool Activation::enable(HWND hwnd, bool enable) {
  Window* w = tree().get(hwnd);
  if (!w) return false;
  bool was_disabled = w->has_style(WS_DISABLED);
  // Already in the wanted state: enabling an enabled window returns false and sends no WM_ENABLE.
  if (enable == !was_disabled) return was_disabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (m_focus && tree().is_ancestor(hwnd, m_focus)) set_focus(nullptr);
    if (m_capture && tree().is_ancestor(hwnd, m_capture)) release_capture();
  }
  tree().bump_epoch();
  Dispatcher::send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

}  // namespace plat::wm
