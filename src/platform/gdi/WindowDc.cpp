#include "gdi/WindowDc.h"

#include <optional>

#include "gdi/DeviceContext.h"
#include "gdi/GdiObjects.h"
#include "gdi/Screen.h"

namespace plat {
namespace {

// A window DC's view of the screen. The geometry is asked again only when the window manager's
// epoch moves, so a window that moves carries its DC's origin along (computed at draw time, never
// at GetDC time).
class ScreenBinding final : public WindowBinding {
 public:
  ScreenBinding(HWND hwnd, bool whole_window) : m_hwnd(hwnd), m_whole_window(whole_window) {}

  DrawTarget target() override {
    refresh();
    DrawTarget t;
    if (!m_geometry.valid) return t;
    Surface& screen = screen_surface();
    t.surface = &screen;
    t.origin = m_geometry.origin;
    t.clip = m_geometry.visible.intersected(Rect{0, 0, screen.width(), screen.height()});
    if (m_paint_clip) t.clip.intersect(*m_paint_clip);
    t.on_screen = true;
    return t;
  }

  const Surface* source(Point& origin) override {
    refresh();
    if (!m_geometry.valid) return nullptr;
    origin = m_geometry.origin;
    return &screen_surface();
  }

  Rect bounds() override {
    refresh();
    if (!m_geometry.valid) return {};
    Region area = m_paint_clip ? m_geometry.visible.intersected(*m_paint_clip) : m_geometry.visible;
    return area.bounds().translated(-m_geometry.origin.x, -m_geometry.origin.y);
  }

  void set_paint_clip(const Region* region) override {
    if (region)
      m_paint_clip = *region;
    else
      m_paint_clip.reset();
  }

 private:
  void refresh() {
    std::uint64_t epoch = window_geometry_epoch();
    if (m_known && epoch == m_epoch) return;
    m_geometry = window_dc_geometry(m_hwnd, m_whole_window);
    m_epoch = epoch;
    m_known = true;
  }

  HWND m_hwnd;
  bool m_whole_window;
  bool m_known = false;
  std::uint64_t m_epoch = 0;
  WindowDcGeometry m_geometry;
  std::optional<Region> m_paint_clip;  // screen coordinates
};

}  // namespace

HDC create_window_dc(HWND hwnd, bool whole_window) {
  auto& dcs = GdiObjects::instance().dcs();
  auto dc = DeviceContext::create_window(std::make_unique<ScreenBinding>(hwnd, whole_window));
  DeviceContext* raw = dc.get();
  HDC handle = static_cast<HDC>(dcs.add(std::move(dc)));
  raw->attach(handle);
  return handle;
}

void set_window_dc_paint_clip(HDC dc, const Region* region) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d || !d->window()) return;
  d->window()->set_paint_clip(region);
  // A paint starts and ends with the DC's own clip gone: what ExcludeClipRect took out during one
  // paint of a CS_OWNDC window must not stay out afterwards.
  d->set_clip(std::nullopt);
}

void destroy_window_dc(HDC dc) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (d && d->window()) GdiObjects::instance().dcs().remove(dc);
}

void reset_dc_attributes(HDC dc) {
  if (DeviceContext* d = GdiObjects::instance().dc(dc)) d->reset();
}

}  // namespace plat
