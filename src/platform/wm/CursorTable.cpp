/*
 * Builds each cursor when it is first asked for and remembers its handle, by kind for system
 * cursors and by id for resources, so loading one again returns the same handle. Setting the
 * current cursor looks up the image behind the handle and passes it to the backend.
 */
#include "wm/CursorTable.h"

#include <cstring>

#include "backend/Backend.h"
#include "resources/ResourceTable.h"

namespace plat::wm {
namespace {

struct SystemId {
  unsigned id;
  CursorImage::System kind;
};
// IBEAM, CROSS, NO and HAND have no cursor of their own in the backends: they show the arrow.
constexpr SystemId SYSTEM_IDS[] = {
    {32512, CursorImage::System::Arrow},    {32513, CursorImage::System::Arrow},
    {32514, CursorImage::System::Wait},     {32515, CursorImage::System::Arrow},
    {32642, CursorImage::System::SizeNWSE}, {32643, CursorImage::System::SizeNESW},
    {32644, CursorImage::System::SizeWE},   {32645, CursorImage::System::SizeNS},
    {32646, CursorImage::System::SizeAll},  {32648, CursorImage::System::Arrow},
    {32649, CursorImage::System::Arrow},
};

}  // namespace

CursorTable& CursorTable::instance() {
  static CursorTable* table = new CursorTable;
  return *table;
}

// The cache is keyed by kind, not by id, so ids mapped to the same kind share one handle.
HCURSOR CursorTable::system(CursorImage::System kind) {
  auto it = m_system.find(static_cast<int>(kind));
  if (it != m_system.end()) return it->second;
  auto image = std::make_unique<CursorImage>();
  image->system = kind;
  auto handle = static_cast<HCURSOR>(m_cursors.add(std::move(image)));
  m_system[static_cast<int>(kind)] = handle;
  return handle;
}

HCURSOR CursorTable::load(HINSTANCE instance, LPCSTR name) {
  // Only integer ids are supported; a real string name gives null.
  if (!IS_INTRESOURCE(name)) return nullptr;
  auto id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name));
  if (!instance) {
    for (const SystemId& s : SYSTEM_IDS) {
      if (s.id == id) return system(s.kind);
    }
    return nullptr;
  }
  // Past this point the instance value plays no part: there is one set of installed resources, so
  // the id alone is the key.
  auto it = m_resources.find(id);
  if (it != m_resources.end()) return it->second;
  for (const res::CursorResource& c : res::installed().cursors) {
    if (c.id != id) continue;
    auto image = std::make_unique<CursorImage>();
    image->width = c.width;
    image->height = c.height;
    image->hotspot_x = c.hotspot_x;
    image->hotspot_y = c.hotspot_y;
    // Copies one element per pixel, 1024 for a 32 by 32 cursor. Widening before the multiplication
    // keeps the product from overflowing int.
    image->pixels.assign(c.pixels, c.pixels + static_cast<std::size_t>(c.width) * c.height);
    auto handle = static_cast<HCURSOR>(m_cursors.add(std::move(image)));
    m_resources[id] = handle;
    return handle;
  }
  return nullptr;
}

HCURSOR CursorTable::set_current(HCURSOR cursor) {
  HCURSOR old = m_current;
  // An unchanged cursor does not reach the backend, so setting it on every mouse move costs
  // little.
  if (cursor == m_current) return old;
  m_current = cursor;
  backend().set_cursor(image(cursor));
  return old;
}

}  // namespace plat::wm
