/*
 * Carries out window creation, state changes and destruction as sequences of tree edits, repaints
 * and messages. Geometry and visibility changes of a linked window go through reshape, which
 * compares the visible area before and after and exposes what differs. A message runs program code
 * that may destroy windows, so the methods keep the HWND and look the Window up again after a
 * send. Destruction hides the window, sends WM_DESTROY down the tree, then removes the records
 * from the leaves up.
 */
#include "wm/WindowManager.h"

#include <utility>

#include "backend/Backend.h"
#include "gdi/WindowDc.h"
#include "win32/kernel.h"
#include "wm/Activation.h"
#include "wm/ClassRegistry.h"
#include "wm/Dispatcher.h"
#include "wm/Painter.h"
#include "wm/TimerQueue.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

WindowTree& tree() { return WindowTree::instance(); }
Painter& painter() { return Painter::instance(); }
Activation& activation() { return Activation::instance(); }

// Each coordinate keeps its low 16 bits: -3 travels as 0xFFFD and reads back as -3 through a
// signed 16-bit cast.
LPARAM pack_point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Runs `change` on the window's geometry, Z-order or visibility and repaints what it exposed.
template <typename Change>
void reshape(Window& w, Change&& change) {
  // The region is empty for a window that is not shown, so showing exposes all of the new area and
  // hiding all of the old.
  Region was = tree().visible_region(w, true, false);
  Rect old_screen = tree().screen_rect(w);
  change();
  Region now = tree().visible_region(w, true, false);
  Rect new_screen = tree().screen_rect(w);
  // set_rect and the style bits leave the epoch alone, so it is bumped here, before the repainting
  // starts.
  tree().bump_epoch();
  // After a move the pixels in the overlap belong to other parts of the window, so both areas are
  // exposed whole. With the corner fixed, growing from 100 to 120 wide exposes just the new strip
  // of 20.
  if (old_screen.left != new_screen.left || old_screen.top != new_screen.top) {
    painter().expose(was);
    painter().expose(now);
  } else {
    painter().expose(was.subtracted(now));
    painter().expose(now.subtracted(was));
  }
  // A frame that moved with a new size lies partly where the client was.
  if (old_screen.width() != new_screen.width() || old_screen.height() != new_screen.height())
    painter().repaint_frame(w.handle);
}

}  // namespace

WindowManager& WindowManager::instance() {
  static WindowManager* manager = new WindowManager;
  return *manager;
}

HWND WindowManager::create(DWORD ex_style, LPCSTR class_name, LPCSTR name, DWORD style, int x, int y, int width,
                           int height, HWND parent_handle, HMENU menu, HINSTANCE instance, LPVOID param) {
  // Classes are found by name alone; a class given as an atom takes the same error path as an
  // unknown name.
  WindowClass* cls = class_name && !IS_INTRESOURCE(class_name) ? ClassRegistry::instance().find(class_name) : nullptr;
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent = tree().get(parent_handle);
  if (parent_handle && !parent) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  DWORD wanted = style;
  // The window starts hidden and unmaximised whatever the caller asked for. The maximise and
  // visible bits are applied from `wanted` at the end, once the procedure has handled WM_CREATE.
  auto window = std::make_unique<Window>(cls, style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE), ex_style);
  Window* w = window.get();
  if (style & WS_CHILD) {
    w->parent = parent_handle;
    // For a child the menu argument carries the control id.
    w->id = static_cast<int>(reinterpret_cast<INT_PTR>(menu));
  } else if (parent) {
    // Owners are top-level windows: a pop-up created with a button as its parent is owned by the
    // dialog around that button.
    w->owner = tree().top_level_of(*parent)->handle;
  }
  if (x == CW_USEDEFAULT) {
    // The system's place for a new top-level window: centred on the screen.
    Rect s = tree().screen_bounds();
    x = (s.width() - width) / 2;
    y = (s.height() - height) / 2;
  }
  w->set_rect(Rect::from_size(x, y, std::max(width, 0), std::max(height, 0)));
  w->normal_rect = w->rect();
  w->text = name ? name : "";
  w->instance = instance;
  // The handle must exist before linking, because the sibling lists store handles, and before the
  // first message, which is sent to it.
  HWND hwnd = tree().add(std::move(window));
  tree().link(*w, w->parent ? WindowTree::BOTTOM : 0);
  if (cls->style & CS_OWNDC) w->own_dc = create_window_dc(hwnd, false);

  // The structure carries the position after CW_USEDEFAULT was resolved, and the caller's full
  // style, including the bits held back above.
  CREATESTRUCT cs{param,  instance, menu, parent_handle,       height,    width,
                  y,      x,        static_cast<LONG>(style), name, class_name, ex_style};
  if (!Dispatcher::send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    destroy(hwnd);
    return nullptr;
  }
  if (Dispatcher::send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    destroy(hwnd);
    return nullptr;
  }
  // The procedure may have destroyed its own window during WM_CREATE; creation then fails without
  // a second destroy.
  if (!(w = tree().get(hwnd))) return nullptr;
  send_size(hwnd, SIZE_RESTORED);
  // Maximising comes before showing, so the window first appears at its full size.
  if ((wanted & WS_MAXIMIZE) && (w = tree().get(hwnd)) && !w->is_child()) maximize(*w);
  if ((wanted & WS_VISIBLE) && (w = tree().get(hwnd))) show_window(*w, true);
  tree().check();
  return tree().get(hwnd) ? hwnd : nullptr;
}

// Sends the client size, then the client origin in the parent's coordinates. The rectangle is read
// again between the two messages, since the WM_SIZE handler may have moved or destroyed the
// window.
void WindowManager::send_size(HWND hwnd, WPARAM type) {
  Window* w = tree().get(hwnd);
  if (!w) return;
  Dispatcher::send(hwnd, WM_SIZE, type, pack_point(w->client_width(), w->client_height()));
  if (!(w = tree().get(hwnd))) return;
  Rect r = w->rect();
  Rect c = w->client_in_window();
  Dispatcher::send(hwnd, WM_MOVE, 0, pack_point(r.left + c.left, r.top + c.top));
}

void WindowManager::maximize(Window& w) {
  // Saved only on entering the state; maximising twice would otherwise overwrite the normal
  // rectangle with the maximised one.
  if (!w.maximized) w.normal_rect = w.rect();
  w.maximized = true;
  w.style |= WS_MAXIMIZE;
  Insets in = w.insets();
  Rect s = tree().screen_bounds();
  // The frame is pushed off the screen so that the client covers it exactly. On 800 x 600 with
  // insets 3, 21, 3, 3 the rectangle is (-3, -21, 803, 603).
  reshape(w, [&] { w.set_rect({s.left - in.left, s.top - in.top, s.right + in.right, s.bottom + in.bottom}); });
  send_size(w.handle, SIZE_MAXIMIZED);
}

// A window already visible gets no WM_SHOWWINDOW and no repaint, but a top-level one is still
// activated on request.
void WindowManager::show_window(Window& w, bool activate) {
  HWND hwnd = w.handle;
  if (!w.has_style(WS_VISIBLE)) {
    Dispatcher::send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    Window* live = tree().get(hwnd);
    if (!live) return;
    // The bit is set after the message, so the handler runs while the window is still hidden.
    reshape(*live, [&] { live->style |= WS_VISIBLE; });
  }
  Window* live = tree().get(hwnd);
  if (live && activate && !live->is_child()) activation().activate(hwnd);
}

void WindowManager::hide_window(Window& w, bool notify) {
  HWND hwnd = w.handle;
  if (!w.has_style(WS_VISIBLE)) return;
  if (notify) Dispatcher::send(hwnd, WM_SHOWWINDOW, FALSE, 0);
  Window* live = tree().get(hwnd);
  // The handler may have destroyed the window or hidden it itself; either way nothing is left to
  // do here.
  if (!live || !live->has_style(WS_VISIBLE)) return;
  reshape(*live, [&] { live->style &= ~WS_VISIBLE; });
  activation().forget_subtree(hwnd, true);
  // Activation moves on only if this window held it; hiding an inactive window leaves the active
  // one alone.
  if (!live->is_child() && activation().active() == hwnd) activation().activate_next(hwnd);
}

void WindowManager::minimize(Window& w) {
  if (w.minimized || w.is_child()) return;
  HWND hwnd = w.handle;
  // Owned pop-ups go away with it and come back on restore.
  w.hidden_by_minimize.clear();
  // Works on a copy because hiding sends messages that can change the list. Only pop-ups visible
  // now are recorded, so restoring does not show one the program had hidden itself.
  for (HWND t : std::vector<HWND>(tree().top_levels())) {
    Window* owned = tree().get(t);
    if (owned && owned->owner == hwnd && owned->has_style(WS_VISIBLE)) {
      w.hidden_by_minimize.push_back(t);
      hide_window(*owned);
    }
  }
  Window* live = tree().get(hwnd);
  if (!live) return;
  // WS_VISIBLE and the rectangle stay as they are. The minimised flag alone makes the visible
  // region empty, which exposes everything beneath.
  reshape(*live, [&] {
    live->minimized = true;
    live->style |= WS_MINIMIZE;
  });
  activation().forget_subtree(hwnd, false);
  Dispatcher::send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  backend().set_minimized(true);
}

// Undoes one state at a time: a window maximised and then minimised comes back maximised, and a
// second restore gives it its normal rectangle.
void WindowManager::restore(Window& w) {
  HWND hwnd = w.handle;
  if (w.minimized) {
    reshape(w, [&] {
      w.minimized = false;
      w.style &= ~WS_MINIMIZE;
    });
    backend().set_minimized(false);
    // A maximised window comes back maximised, and says so.
    send_size(hwnd, w.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    Window* live = tree().get(hwnd);
    if (!live) return;
    // The list is emptied before the first pop-up is shown, so a nested minimise or restore does
    // not meet stale entries. The pop-ups come back without activation; the window itself is
    // activated last.
    for (HWND owned : std::exchange(live->hidden_by_minimize, {})) {
      if (Window* o = tree().get(owned)) show_window(*o, false);
    }
    if ((live = tree().get(hwnd))) show_window(*live, true);
    return;
  }
  if (w.maximized) {
    w.maximized = false;
    w.style &= ~WS_MAXIMIZE;
    reshape(w, [&] { w.set_rect(w.normal_rect); });
    send_size(hwnd, SIZE_RESTORED);
  }
  if (Window* live = tree().get(hwnd)) show_window(*live, true);
}

// The result is the visibility before the call, so it is read before any message can change it.
bool WindowManager::show(HWND hwnd, int command) {
  Window* w = tree().get(hwnd);
  if (!w) return false;
  bool was_visible = w->has_style(WS_VISIBLE);
  switch (command) {
    case SW_HIDE:
      hide_window(*w);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      // A hidden window is first made visible without activation, since minimising does not set
      // WS_VISIBLE.
      if (!was_visible) show_window(*w, false);
      if ((w = tree().get(hwnd))) minimize(*w);
      break;
    case SW_MAXIMIZE:
      if (!w->maximized && !w->is_child()) maximize(*w);
      if ((w = tree().get(hwnd))) show_window(*w, true);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // SW_SHOWNORMAL on a window that is maximised but not minimised just shows it; SW_RESTORE
      // also returns it to its normal rectangle.
      if (w->minimized || (command == SW_RESTORE && w->maximized)) restore(*w);
      else show_window(*w, true);
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      show_window(*w, false);
      break;
    default:
      if (w->minimized) restore(*w);
      else show_window(*w, true);
      break;
  }
  return was_visible;
}

// Applies the rectangle, then the Z-order, then visibility, and sends WM_SIZE or WM_MOVE after
// those. Activation comes last. The flags switch off single steps, and an unchanged rectangle
// causes no repaint.
bool WindowManager::set_pos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags) {
  Window* w = tree().get(hwnd);
  if (!w) return false;
  Rect old = w->rect();
  Rect r = old;
  if (!(flags & SWP_NOMOVE)) r = Rect::from_size(x, y, r.width(), r.height());
  if (!(flags & SWP_NOSIZE)) r = Rect::from_size(r.left, r.top, std::max(width, 0), std::max(height, 0));
  if (r != old) reshape(*w, [&] { w->set_rect(r); });

  if (!(flags & SWP_NOZORDER)) {
    if (!w->is_child() && insert_after == HWND_TOP) {
      activation().raise(hwnd);
    } else {
      std::vector<HWND>& siblings = tree().siblings_of(*w);
      reshape(*w, [&] {
        // The window leaves the list before the search, so the index fits the shortened list.
        // Moving A after B in [A, B, C] leaves [B, C], finds B at 0 and inserts at 1: [B, A, C].
        // An unknown insert_after puts it on top.
        tree().unlink(*w);
        std::size_t pos = 0;
        if (insert_after == HWND_BOTTOM) {
          pos = WindowTree::BOTTOM;
        } else if (insert_after != HWND_TOP) {
          auto it = std::find(siblings.begin(), siblings.end(), insert_after);
          pos = it == siblings.end() ? 0 : static_cast<std::size_t>(it - siblings.begin()) + 1;
        }
        tree().link(*w, pos);
      });
    }
  }
  if (flags & SWP_SHOWWINDOW) show_window(*w, false);
  else if (flags & SWP_HIDEWINDOW) hide_window(*w);
  // The window may have died while being shown or hidden; the position change itself still counts
  // as done.
  if (!(w = tree().get(hwnd))) return true;

  // A size change sends both WM_SIZE and WM_MOVE through send_size; a pure move sends WM_MOVE
  // alone.
  if (r.width() != old.width() || r.height() != old.height()) {
    send_size(hwnd, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
  } else if (r.left != old.left || r.top != old.top) {
    Rect c = w->client_in_window();
    Dispatcher::send(hwnd, WM_MOVE, 0, pack_point(r.left + c.left, r.top + c.top));
  }
  if ((w = tree().get(hwnd)) && !(flags & SWP_NOACTIVATE) && !w->is_child() && !(flags & SWP_HIDEWINDOW) &&
      w->has_style(WS_VISIBLE))
    activation().activate(hwnd);
  tree().check();
  return true;
}

bool WindowManager::destroy(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w) return false;
  // A DestroyWindow made from a handler during destruction ends here, so the sequence runs once
  // for each window.
  if (w->destroying) return true;
  w->destroying = true;
  hide_window(*w, false);
  activation().forget_subtree(hwnd, true);
  if ((w = tree().get(hwnd)) && !w->is_child()) {
    // Owned windows go completely before this one hears WM_DESTROY. The list is copied because
    // each destroy removes entries from it.
    for (HWND t : std::vector<HWND>(tree().top_levels())) {
      Window* owned = tree().get(t);
      if (owned && owned->owner == hwnd) destroy(t);
    }
  }
  if (!tree().get(hwnd)) return true;
  send_destroy(hwnd);
  // Focus or capture handed into the dying tree during WM_DESTROY go too.
  activation().forget_subtree(hwnd, false);
  if (activation().active() == hwnd) activation().activate_next(hwnd);
  finish(hwnd);
  tree().check();
  return true;
}

// The children are read after the parent's handler has run, so any it destroyed are no longer
// listed. Marking a child before its message makes a nested DestroyWindow on it return at once and
// leaves its removal to finish.
void WindowManager::send_destroy(HWND hwnd) {
  Dispatcher::send(hwnd, WM_DESTROY, 0, 0);
  Window* w = tree().get(hwnd);
  if (!w) return;
  for (HWND c : std::vector<HWND>(w->children)) {
    if (Window* child = tree().get(c)) {
      child->destroying = true;
      send_destroy(c);
    }
  }
}

// Removes the subtree from the leaves up, so a parent's WM_NCDESTROY arrives when its children are
// gone. Timers are killed before that message.
void WindowManager::finish(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w) return;
  for (HWND c : std::vector<HWND>(w->children)) finish(c);
  TimerQueue::instance().kill_window(hwnd);
  Dispatcher::send(hwnd, WM_NCDESTROY, 0, 0);
  if (!(w = tree().get(hwnd))) return;
  // Children created while the window was dying go with it.
  for (HWND c : std::vector<HWND>(w->children)) finish(c);
  // The order matters: the DCs go while the record is alive, unlinking needs the parent link and
  // handle, and retiring may free the record, so `w` must not be used after it.
  painter().drop_window(*w);
  tree().unlink(*w);
  tree().retire(hwnd);
}

// The same removal as finish, but without messages to the program's own procedures.
void WindowManager::forget(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w) return;
  for (HWND c : std::vector<HWND>(w->children)) forget(c);
  TimerQueue::instance().kill_window(hwnd);
  // The layer's own controls free their state on this; their procedures are the layer's.
  if (w->window_class().system) Dispatcher::send(hwnd, WM_NCDESTROY, 0, 0);
  if (!(w = tree().get(hwnd))) return;
  painter().drop_window(*w);
  tree().unlink(*w);
  tree().retire(hwnd);
}

void WindowManager::forget_all() {
  while (!tree().top_levels().empty()) forget(tree().top_levels().front());
}

}  // namespace plat::wm
