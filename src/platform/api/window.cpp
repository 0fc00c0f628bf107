// Classes, creation, the tree, data slots, position, visibility, enabling, activation, focus and
// capture.

#include <algorithm>
#include <cstring>

#include "win32/kernel.h"
#include "win32/user.h"
#include "wm/Activation.h"
#include "wm/ClassRegistry.h"
#include "wm/Dispatcher.h"
#include "wm/WindowManager.h"
#include "wm/WindowTree.h"

using namespace plat;
using namespace plat::wm;

namespace {
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_INVALID_INDEX = 1413;

WindowTree& tree() { return WindowTree::instance(); }

// Used where a missing window is an error, since it sets the last error. Plain queries such as
// IsWindow, IsIconic and IsWindowEnabled ask the tree directly and leave the last error as it was.
Window* resolve(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

ATOM register_class(const WindowClass& cls) {
  WindowClass* added = ClassRegistry::instance().add(cls);
  if (!added) {
    // A null from add is put down to a missing window procedure if there is none, and otherwise to
    // a name already taken.
    SetLastError(cls.proc ? ERROR_CLASS_ALREADY_EXISTS : ERROR_INVALID_PARAMETER);
    return 0;
  }
  return added->atom;
}

// Window extra bytes: `size` bytes at a byte offset, which must lie inside the class's extra bytes.
bool extra_slot(Window& w, int offset, std::size_t size, std::uint8_t*& where) {
  if (offset < 0 || static_cast<std::size_t>(offset) + size > w.extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  where = w.extra.data() + offset;
  return true;
}
}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The class extra bytes, the icon and the menu name are not carried over; GetClassInfo reports
  // them as 0 and null.
  return register_class({wc->lpszClassName, wc->lpfnWndProc, wc->style, wc->cbWndExtra, wc->hInstance, wc->hCursor,
                         wc->hbrBackground});
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE) {
  // Classes are found by name only. An atom passed in place of a name is a small integer and not a
  // pointer, so it must be refused before it is read as a string.
  if (!class_name || IS_INTRESOURCE(class_name) || !ClassRegistry::instance().remove(class_name)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR class_name, WNDCLASS* wc) {
  // Atoms are refused here as in UnregisterClass. The record filled in below carries the caller's
  // own class_name pointer, so it is good only as long as that string.
  WindowClass* cls = class_name && !IS_INTRESOURCE(class_name) ? ClassRegistry::instance().find(class_name) : nullptr;
  if (!cls || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = WNDCLASS{cls->style, cls->proc, 0, cls->window_extra, cls->instance, nullptr, cls->cursor, cls->background,
                 nullptr, class_name};
  return TRUE;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  Window* w = resolve(hwnd);
  if (!w) return 0;
  WindowClass& cls = w->window_class();
  switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls.cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(cls.background);
    case GCL_STYLE: return cls.style;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = resolve(hwnd);
  if (!w) return 0;
  WindowClass& cls = w->window_class();
  // The old value is read before the switch changes it. For an unknown index this read also sets
  // ERROR_INVALID_INDEX, which is why the default case only returns 0. The change is made to the
  // class and not to this one window.
  ULONG_PTR old = GetClassLongPtr(hwnd, index);
  switch (index) {
    case GCLP_HCURSOR: cls.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: cls.background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_STYLE: cls.style = static_cast<UINT>(value); break;
    default: return 0;
  }
  return old;
}

ULONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) { return SetClassLongPtr(hwnd, index, value); }

int GetClassName(HWND hwnd, LPSTR buffer, int max_count) {
  Window* w = resolve(hwnd);
  if (!w || !buffer || max_count <= 0) return 0;
  const std::string& name = w->window_class().name;
  // A longer name is cut to leave room for the terminator: "Button" into 4 bytes gives "But" and
  // returns 3.
  int n = std::min(static_cast<int>(name.size()), max_count - 1);
  std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return WindowManager::instance().create(ex_style, class_name, window_name, style, x, y, width, height, parent, menu,
                                          instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  if (!resolve(hwnd)) return FALSE;
  return WindowManager::instance().destroy(hwnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) { return tree().get(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  Window* w = resolve(hwnd);
  if (!w) return nullptr;
  // A child answers its parent, any other window its owner, which may be null.
  return w->is_child() ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = resolve(hwnd);
  if (!w) return nullptr;
  // Owner and child need no sibling list, so they are settled before it is fetched. A child window
  // has no owner to report.
  if (relation == GW_OWNER) return w->is_child() ? nullptr : w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // The list runs from the top of the Z-order down, so the next window lies below and the previous
  // one above. The neighbour cases step from the place of hwnd and need it to be in the list.
  const std::vector<HWND>& list = tree().siblings_of(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  // Null stands for the desktop, whose children are the top-level windows.
  if (!hwnd) return tree().top_levels().empty() ? nullptr : tree().top_levels().front();
  return GetWindow(hwnd, GW_CHILD);
}

// The desktop is not a window of this layer; null stands for it, as it does for parents.

BOOL IsChild(HWND parent, HWND hwnd) {
  // A window is not its own child, and a parent that no longer exists has none.
  return parent != hwnd && tree().get(parent) && tree().is_ancestor(parent, hwnd) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = resolve(dialog);
  if (!w) return nullptr;
  // The first match from the top of the Z-order.
  for (HWND c : w->children) {
    if (Window* child = tree().get(c); child && child->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = resolve(hwnd);
  // Only a child has a control id. For a top-level window this answers 0, while GetWindowLongPtr
  // with GWLP_ID gives the stored value.
  return w && w->is_child() ? w->id : 0;
}

// The named slots have negative indexes; other values are byte offsets into the window's extra
// bytes. With 16 extra bytes and an 8-byte LONG_PTR, offsets 0 to 8 are accepted and 9 is refused.
// An unknown negative index ends in extra_slot too, which sets ERROR_INVALID_INDEX.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = resolve(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->is_child() ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    // The cast through LONG extends the sign: a style with its top bit set, such as WS_POPUP,
    // comes back negative and must be cast to DWORD before it is compared.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default: break;
  }
  std::uint8_t* where;
  if (!extra_slot(*w, index, sizeof(LONG_PTR), where)) return 0;
  LONG_PTR value;
  // The offset may be any byte, so the value is copied out and not read through a pointer that
  // might be misaligned.
  std::memcpy(&value, where, sizeof value);
  return value;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = resolve(hwnd);
  if (!w) return 0;
  // Read before anything is changed, since each successful case returns the old value.
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_ID: w->id = static_cast<int>(value); return old;
    case GWLP_USERDATA: w->user_data = value; return old;
    // The four masked bits keep their state whatever the caller passes: writing 0 to a visible
    // child leaves WS_VISIBLE and WS_CHILD set and clears the bits outside the mask.
    case GWL_STYLE:
      // Visibility, disabling and the tree's shape change through their own calls.
      w->style = (w->style & (WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_POPUP)) |
                 (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_POPUP));
      // Both style slots bump the tree's epoch after the change; the other slots leave it alone.
      tree().bump_epoch();
      return old;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); tree().bump_epoch(); return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    // The parent or owner can be read through this index but not replaced.
    case GWLP_HWNDPARENT: SetLastError(ERROR_INVALID_INDEX); return 0;
    default: break;
  }
  std::uint8_t* where;
  if (!extra_slot(*w, index, sizeof(LONG_PTR), where)) return 0;
  std::memcpy(where, &value, sizeof value);
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = resolve(hwnd);
  if (!w) return 0;
  // Named slots go through the pointer-sized call and are cut to a LONG. Extra bytes are handled
  // below instead, because a LONG needs less room: where LONG has 4 bytes and LONG_PTR 8, a window
  // with 4 extra bytes can use offset 0 here but not there.
  if (index < 0) return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
  std::uint8_t* where;
  if (!extra_slot(*w, index, sizeof(LONG), where)) return 0;
  LONG value;
  std::memcpy(&value, where, sizeof value);
  return value;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!resolve(hwnd)) return FALSE;
  // The text goes to the window as a message and is not stored from here, so the window procedure
  // decides what to do with it and its answer is the result.
  return Dispatcher::send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max_count) {
  if (!resolve(hwnd) || !buffer || max_count <= 0) return 0;
  // Emptied first, so the caller has a valid string even if the window procedure does not answer
  // WM_GETTEXT.
  buffer[0] = '\0';
  return static_cast<int>(
      Dispatcher::send(hwnd, WM_GETTEXT, static_cast<WPARAM>(max_count), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!resolve(hwnd)) return 0;
  return static_cast<int>(Dispatcher::send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max_count) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing item still leaves an empty string in the buffer, as GetWindowText does for an item
    // without text.
    if (buffer && max_count > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, max_count));
}

BOOL ShowWindow(HWND hwnd, int command) {
  if (!resolve(hwnd)) return FALSE;
  return WindowManager::instance().show(hwnd, command) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags) {
  if (!resolve(hwnd)) return FALSE;
  return WindowManager::instance().set_pos(hwnd, insert_after, x, y, width, height, flags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  // SWP_NOZORDER makes the null insert_after meaningless, so a move changes neither the stacking
  // nor the activation.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}


BOOL IsWindowVisible(HWND hwnd) {
  Window* w = tree().get(hwnd);
  return w && tree().is_visible_style(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = tree().get(hwnd);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = tree().get(hwnd);
  return w && w->maximized ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = resolve(hwnd);
  if (!w || !rect) return FALSE;
  Rect r = tree().screen_rect(*w);
  *rect = {r.left, r.top, r.right, r.bottom};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = resolve(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->client_width(), w->client_height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = resolve(hwnd);
  if (!w || !point) return FALSE;
  // The origin is the screen position of the client area's top left corner. With it at 100,50, the
  // client point 5,5 becomes 105,55; ScreenToClient subtracts the same origin.
  Point o = tree().client_origin(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = resolve(hwnd);
  if (!w || !point) return FALSE;
  Point o = tree().client_origin(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// Converts from one client area to another in a single shift. Null on either side stands for the
// screen. Both windows are resolved before any point is touched, so a failure leaves the points
// unchanged.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Point a, b;
  if (from) {
    Window* w = resolve(from);
    if (!w) return 0;
    a = tree().client_origin(*w);
  }
  if (to) {
    Window* w = resolve(to);
    if (!w) return 0;
    b = tree().client_origin(*w);
  }
  // With from at 100,50 and to at 30,20 the shift is 70,30, so the point 5,5 becomes 75,35.
  int dx = a.x - b.x, dy = a.y - b.y;
  // points may be null; the caller then gets just the shift.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The horizontal shift is in the low word and the vertical one in the high word. Two areas with
  // the same origin give 0, the same value as a failure.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (!rect) return FALSE;
  // Each side moves outwards by its inset: with 4 on the left, right and bottom and 20 at the top,
  // 0,0,100,50 becomes -4,-20,104,54. The menu argument has no effect on the result.
  Insets in = frame_insets(style, ex_style);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

HWND WindowFromPoint(POINT point) { return tree().window_from_point({point.x, point.y}); }

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* w = resolve(parent);
  if (!w) return nullptr;
  // Outside the client area the answer is null, even if a child reaches that far. Inside, the
  // first match from the top of the Z-order wins, and the parent itself is the answer where no
  // child lies. Hidden and disabled children count too, as no style is looked at.
  if (!Rect{0, 0, w->client_width(), w->client_height()}.contains(point.x, point.y)) return nullptr;
  for (HWND c : w->children) {
    Window* child = tree().get(c);
    if (child && child->rect().contains(point.x, point.y)) return c;
  }
  return parent;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!resolve(hwnd)) return FALSE;
  return Activation::instance().enable(hwnd, enable != FALSE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = tree().get(hwnd);
  // A window that does not exist counts as not enabled.
  return w && !w->has_style(WS_DISABLED) ? TRUE : FALSE;
}

HWND GetActiveWindow() { return Activation::instance().active(); }

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = resolve(hwnd);
  if (!w) return FALSE;
  Activation::instance().activate(tree().top_level_of(*w)->handle);
  return TRUE;
}

// Foreground and active are the same state here, just as SetForegroundWindow activates in the way
// SetActiveWindow does.
HWND GetForegroundWindow() { return Activation::instance().active(); }

HWND SetFocus(HWND hwnd) {
  // Null is a valid request that leaves no window named for the focus; only a non-null handle has
  // to exist.
  if (hwnd && !resolve(hwnd)) return nullptr;
  return Activation::instance().set_focus(hwnd);
}

HWND GetFocus() { return Activation::instance().focus(); }

HWND SetCapture(HWND hwnd) {
  // Unlike SetFocus, null is refused here; capture is given up through ReleaseCapture.
  if (!resolve(hwnd)) return nullptr;
  return Activation::instance().set_capture(hwnd);
}

BOOL ReleaseCapture() {
  Activation::instance().release_capture();
  return TRUE;
}

HWND GetCapture() { return Activation::instance().capture(); }
