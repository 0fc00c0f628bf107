#include "automation/Dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "base/Clock.h"
#include "gdi/Screen.h"
#include "mci/DigitalVideoDevice.h"
#include "win32/user.h"

namespace plat::automation {
namespace {

// A function-local static is constructed on first use, so a provider can be registered even during
// the static initialisation of another source file.
std::vector<DumpProvider>& providers() {
  static std::vector<DumpProvider> list;
  return list;
}

// Writes exactly one value in either case, so it can directly follow key(). A null handle or a
// failed class lookup gives null.
void class_or_null(JsonWriter& json, HWND hwnd) {
  char name[256] = {};
  if (hwnd && GetClassName(hwnd, name, sizeof name) > 0)
    json.value(name);
  else
    json.null();
}

void write_window(JsonWriter& json, HWND hwnd) {
  json.begin_object();
  json.key("class");
  class_or_null(json, hwnd);
  // Some windows answer WM_GETTEXT with 0 although they fill the buffer: read the buffer.
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  // The returned length is not used, so this terminator is what guarantees that the read below
  // stops inside the buffer.
  text[sizeof text - 1] = '\0';
  json.field("text", text);
  RECT r{};
  GetWindowRect(hwnd, &r);
  json.field("x", static_cast<std::int64_t>(r.left));
  json.field("y", static_cast<std::int64_t>(r.top));
  // Right and bottom are exclusive edges: left 10 and right 110 give a width of 100.
  json.field("w", static_cast<std::int64_t>(r.right - r.left));
  json.field("h", static_cast<std::int64_t>(r.bottom - r.top));
  json.field("visible", IsWindowVisible(hwnd) != FALSE);
  json.field("enabled", IsWindowEnabled(hwnd) != FALSE);
  json.key("owner");
  class_or_null(json, GetWindow(hwnd, GW_OWNER));
  json.end_object();
}

}  // namespace

void add_dump_provider(DumpProvider provider) { providers().push_back(std::move(provider)); }

int shown_video_frame(UINT device) {
  for (const mci::DigitalVideoDevice* clip : mci::DigitalVideoDevice::open_devices())
    if (clip->id() == device) return clip->shown_frame();
  return -1;
}

std::string dump_json() {
  JsonWriter json;
  json.begin_object();
  const ScreenInfo& screen = screen_info();
  json.key("screen");
  json.begin_object();
  json.field("width", screen.reported_width);
  json.field("height", screen.reported_height);
  json.field("depth", screen.reported_depth);
  json.end_object();
  json.field("time_ms", Clock::instance().now_ms());
  json.key("windows");
  json.begin_array();
  for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) write_window(json, hwnd);
  json.end_array();
  json.key("focus");
  class_or_null(json, GetFocus());
  json.key("capture");
  class_or_null(json, GetCapture());
  if (HeadlessBackend* headless = HeadlessBackend::current()) {
    const HeadlessPrinter& printer = headless->printer();
    json.field("printed_pages", static_cast<std::int64_t>(printer.page_count()));
    json.key("printed_documents");
    json.begin_array();
    for (const PrintedDocument& d : printer.documents()) json.value(d.title.c_str());
    json.end_array();
  }
  // Providers run in the order they were added. Each must close what it opens and leave no key
  // without a value, or end_object below fails its check or closes the wrong level.
  for (const DumpProvider& provider : providers()) provider(json);
  json.end_object();
  return json.text();
}

Result<void> write_dump(const std::string& path) {
  std::string text = dump_json();
  text += '\n';
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Error::from_errno(errno, "cannot write " + path);
  out << text;
  // Closing flushes the buffered text, so a write that fails only at that point still shows in the
  // stream state tested next.
  out.close();
  if (!out) return Error::from_errno(errno, "cannot write " + path);
  return {};
}

}  // namespace plat::automation
