#include "automation/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "automation/Dump.h"
#include "automation/Screenshot.h"
#include "backend/headless/HeadlessBackend.h"
#include "base/Clock.h"
#include "gdi/Screen.h"
#include "print/PageEncoding.h"
#include "win32/user.h"
#include "wm/Input.h"

namespace plat::automation {
namespace {

// The key a keyboard presses for a character, or 0 when the character has no key of its own (then
// only the character is sent).
int virtual_key_for_char(unsigned char c) {
  if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  switch (c) {
    case ' ': return VK_SPACE;
    case 13: return VK_RETURN;
    case 27: return VK_ESCAPE;
    case 8: return VK_BACK;
    case 9: return VK_TAB;
    default: return 0;
  }
}

// The character a key press types when the key has no text of its own, or 0.
unsigned char control_char_for(int virtual_key) {
  switch (virtual_key) {
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: return 0;
  }
}

HeadlessBackend& headless() {
  HeadlessBackend* backend = HeadlessBackend::current();
  PLAT_VERIFY(backend);
  return *backend;
}

// A button press or release where the command says, or where the pointer is.
void button(bool down, MouseButton which, const std::optional<Point>& at) {
  POINT where{};
  GetCursorPos(&where);
  Point p = at.value_or(Point{where.x, where.y});
  if (down)
    headless().press(p.x, p.y, which);
  else
    headless().release(p.x, p.y, which);
}

// With Control held a letter types its control character (Ctrl+S is 19), as a keyboard does.
void type_char(unsigned char c) {
  const int vk = virtual_key_for_char(c);
  if (vk >= 'A' && vk <= 'Z' && GetKeyState(VK_CONTROL) < 0) c = static_cast<unsigned char>(vk - 'A' + 1);
  if (vk)
    headless().key(vk, c);
  else
    post_char(c);
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<Command> commands) : m_commands(std::move(commands)) {}

ScriptRunner::~ScriptRunner() {
  if (m_started) headless().set_idle_handler({});
}

void ScriptRunner::start() {
  m_started = true;
  headless().set_idle_handler([this] { on_idle(); });
}

void ScriptRunner::on_idle() {
  if (m_wait_left > 0) return advance(m_wait_left);
  while (m_next < m_commands.size())
    if (run(m_commands[m_next++])) return;
  finish();
}

bool ScriptRunner::run(const Command& command) {
  using Kind = Command::Kind;
  switch (command.kind) {
    case Kind::Move:
      headless().move(command.at->x, command.at->y);
      return true;
    case Kind::Down:
    case Kind::Up:
      button(command.kind == Kind::Down, MouseButton::Left, command.at);
      return true;
    case Kind::RightDown:
    case Kind::RightUp:
      button(command.kind == Kind::RightDown, MouseButton::Right, command.at);
      return true;
    // Both clicks are queued at one instant, as a fast hand clicks: well inside the double-click time.
    case Kind::Click:
      headless().click(command.at->x, command.at->y);
      return true;
    case Kind::DoubleClick:
      headless().double_click(command.at->x, command.at->y);
      return true;
    case Kind::Key:
    case Kind::Text:
      type_char(static_cast<unsigned char>(command.text[m_typed++]));
      // The same command again at the next idle moment, until its last character is typed.
      if (m_typed < command.text.size())
        --m_next;
      else
        m_typed = 0;
      return true;
    case Kind::KeyDown:
      post_key(command.virtual_key, true);
      if (unsigned char c = control_char_for(command.virtual_key)) post_char(c);
      return true;
    case Kind::KeyUp:
      post_key(command.virtual_key, false);
      return true;
    case Kind::Wait:
      if (command.ms == 0) return false;
      m_wait_left = command.ms;
      advance(m_wait_left);
      return true;
    case Kind::Screenshot:
      if (auto written = write_screenshot(screen_surface(), command.text); written.is_error())
        fail(command, written.error().detail);
      return false;
    case Kind::Dump:
      if (auto written = write_dump(command.text); written.is_error()) fail(command, written.error().detail);
      return false;
    case Kind::Printer: {
      HeadlessPrinter& printer = headless().printer();
      printer.set_present(command.page.has_value());
      if (command.page) {
        PageGeometry g;
        g.media = "custom";
        g.paper_width = g.width = command.page->x;
        g.paper_height = g.height = command.page->y;
        printer.set_page(g);
      }
      return false;
    }
    case Kind::SavePage: {
      const Surface* page = headless().printer().page_raster(static_cast<std::size_t>(command.page_number - 1));
      if (!page) fail(command, "no printed page " + std::to_string(command.page_number));
      if (auto written = write_png(*page, command.text); written.is_error()) fail(command, written.error().detail);
      return false;
    }
    case Kind::Quit:
      m_next = m_commands.size();
      return false;
  }
  PLAT_VERIFY_NOT_REACHED();
}

// Moves the clock to the program's next deadline, or by `limit_ms` when that comes first.
void ScriptRunner::advance(std::uint64_t limit_ms) {
  Clock& clock = Clock::instance();
  std::uint64_t now = clock.now_ms();
  std::uint64_t step = limit_ms;
  if (auto due = headless().deadline(); due) {
    // A deadline already passed belongs to something that cannot run yet; creep past it.
    step = std::min(step, *due > now ? *due - now : std::uint64_t{1});
  }
  // A wait that reaches the clock's end is over: time goes no further.
  step = std::min(step, Clock::VIRTUAL_END - now);
  if (step == 0) {
    m_wait_left = 0;
    return;
  }
  clock.advance(step);
  if (m_wait_left > 0) m_wait_left -= std::min(m_wait_left, step);
}

void ScriptRunner::finish() {
  Clock& clock = Clock::instance();
  if (!m_close_requested) {
    m_close_requested = true;
    m_close_requested_at = clock.now_ms();
    post_quit();
    return;
  }
  std::uint64_t waited = clock.now_ms() - m_close_requested_at;
  bool time_left = clock.now_ms() < Clock::VIRTUAL_END;
  if (waited < CLOSE_GRACE_MS && headless().deadline() && time_left) return advance(CLOSE_GRACE_MS - waited);
  std::fprintf(stderr, "%s: the program did not end after the script asked it to close\n",
               program_invocation_short_name);
  std::exit(EXIT_FAILURE);
}

void ScriptRunner::fail(const Command& command, const std::string& message) {
  std::fprintf(stderr, "%s: script line %d: %s\n", program_invocation_short_name, command.line, message.c_str());
  std::exit(2);
}

}  // namespace plat::automation
