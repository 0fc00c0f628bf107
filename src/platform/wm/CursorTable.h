#pragma once
// Cursor handles: the desktop's own cursors and the program's colour cursors from its resources.
// Every cursor lives for the whole run (each is built once and handed out again), so the backend
// may keep what it made of one. The current cursor is shown through the backend at once.

#include <map>

#include "backend/CursorImage.h"
#include "base/HandleTable.h"
#include "win32/user.h"

namespace plat::wm {

class CursorTable {
 public:
  static CursorTable& instance();

  HCURSOR system(CursorImage::System kind);
  HCURSOR arrow() { return system(CursorImage::System::Arrow); }
  // LoadCursor: a system cursor for the IDC_* ids with no instance, else a resource cursor.
  HCURSOR load(HINSTANCE instance, LPCSTR name);
  const CursorImage* image(HCURSOR cursor) const { return m_cursors.lookup(cursor); }

  HCURSOR current() const { return m_current; }
  HCURSOR set_current(HCURSOR cursor);
  // Tests: a new backend shows nothing yet.
  void forget_current() { m_current = nullptr; }

 private:
  CursorTable() = default;
  HandleTable<CursorImage> m_cursors{HandleKind::Cursor};
  std::map<int, HCURSOR> m_system;
  std::map<unsigned, HCURSOR> m_resources;
  HCURSOR m_current = nullptr;
};

}  // namespace plat::wm
