/*
 * Runs controls against a headless screen and turns what they do into values a test can compare.
 * SetUp installs the backend, sounds and classes before it creates the parent window, since each
 * step needs the ones before it. Notifications reach ParentProc, which finds the running fixture
 * through s_current and has Log add the new sounds and then the code to one word list; Heard hands
 * that list over and empties it. The input helpers and Send run the program's loop until idle, so
 * pixels can be read right after them.
 */
#include "ControlFixture.h"

#include "TestImages.h"
#include "WaveImage.h"
#include "kernel/DebugOutput.h"
#include "resources/ResourceTable.h"
#include "win32/kernel.h"

namespace controls_test {

namespace {

// A window procedure has no `this`, so ParentProc goes through this pointer. It is null outside a
// running test.
ControlTest* s_current = nullptr;

// A mono 16-bit PCM WAVE image of `frames` equal samples.
std::vector<unsigned char> Wave(std::uint32_t frames, std::int16_t sample) {
  return wave::pcm16_image(std::vector<std::int16_t>(frames, sample), 1, 8000);
}

// Log tells the two sounds apart by their frame counts alone, so these must stay different.
constexpr std::size_t HOVER_FRAMES = 100;
constexpr std::size_t CLICK_FRAMES = 200;

const std::vector<unsigned char>& HoverWave() {
  // Static because the resource table holds a pointer into this buffer.
  static const std::vector<unsigned char> w = Wave(HOVER_FRAMES, 1000);
  return w;
}
const std::vector<unsigned char>& ClickWave() {
  static const std::vector<unsigned char> w = Wave(CLICK_FRAMES, -1000);
  return w;
}

std::string CodeWord(WPARAM code) {
  switch (code) {
    case ZR_MOUSEDOWN: return "down";
    case ZR_MOUSEUP: return "up";
    case ZR_MOUSEIN: return "in";
    case ZR_MOUSEOUT: return "out";
    default: return std::to_string(code);
  }
}

}  // namespace

std::uint32_t Color(int i) { return test_support::PaletteColor(i); }

HIMAGE MakeImage(int width, int height, const std::function<int(int, int)>& valor) {
  return test_support::MakePalettedImage(width, height, Color, valor);
}

void ControlTest::SetUp() {
  m_hb = &plat::HeadlessBackend::install({800, 600}, 32);
  static const plat::res::WaveResource waves[] = {
      {242, HoverWave().data(), HoverWave().size()},
      {243, ClickWave().data(), ClickWave().size()},
  };
  plat::res::install(plat::res::ResourceTable{{}, waves, {}, {}});
  ASSERT_TRUE(CargarSonidosInterfaz());
  ASSERT_TRUE(InitZrObjects());

  WNDCLASS wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "CWNDPRUEBA";
  ASSERT_NE(RegisterClass(&wc), 0);
  // Set before the window exists, so ParentProc can log from its first message on.
  s_current = this;
  // WS_CLIPCHILDREN keeps the parent's white background from being painted over the controls.
  m_parent = CreateWindowEx(0, "CWNDPRUEBA", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                            nullptr, GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(m_parent, nullptr);
  m_hb->run_until_idle();
  plat::clear_debug_output_log();
}

void ControlTest::TearDown() {
  // Destroying the parent destroys its child controls, so it comes before freeing the images they
  // draw from. A failed SetUp may have left no window.
  if (IsWindow(m_parent)) DestroyWindow(m_parent);
  s_current = nullptr;
  for (HIMAGE image : m_images) GlobalFree(image);
}

LRESULT CALLBACK ControlTest::ParentProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ZRMESSAGE && s_current != nullptr) {
    // Logged before on_notify runs, so the word is kept even if the callback destroys the control.
    s_current->Log(wparam);
    if (s_current->on_notify) s_current->on_notify(reinterpret_cast<HWND>(lparam), wparam);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// m_sounds_seen carries on between calls, so each sound is logged once, before the code that
// follows it: a new 100-frame sound and then ZR_MOUSEIN give "hover", "in".
void ControlTest::Log(WPARAM code) {
  const auto& sounds = m_hb->sounds();
  for (; m_sounds_seen < sounds.size(); ++m_sounds_seen) {
    const plat::SoundEvent& e = sounds[m_sounds_seen];
    if (e.kind != plat::SoundEvent::Kind::Play) continue;
    m_heard.push_back(e.frames == HOVER_FRAMES ? "hover" : e.frames == CLICK_FRAMES ? "click" : "sound?");
  }
  m_heard.push_back(CodeWord(code));
}

HWND ControlTest::Create(const char* clase, int x, int y, bool visible) {
  const DWORD estilo = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
  HWND hwnd = CreateWindowEx(0, clase, nullptr, estilo, x, y, 50, 50, m_parent, nullptr, GetModuleHandle(nullptr), nullptr);
  EXPECT_NE(hwnd, nullptr);
  return hwnd;
}

// lparam comes before wparam because the controls' properties travel in lparam.
LRESULT ControlTest::Send(HWND control, UINT message, LPARAM lparam, WPARAM wparam) {
  const LRESULT r = SendMessage(control, message, wparam, lparam);
  m_hb->run_until_idle();
  return r;
}

HIMAGE ControlTest::Image(int width, int height, const std::function<int(int, int)>& valor) {
  m_images.push_back(MakeImage(width, height, valor));
  return m_images.back();
}

HIMAGE ControlTest::Strip(int width, int height, int frames) {
  // With height 20, rows 0 to 19 get colour 1 and rows 20 to 39 colour 2.
  return Image(width, height * frames, [height](int, int y) { return y / height + 1; });
}

void ControlTest::Move(int x, int y) {
  m_hb->move(x, y);
  m_hb->run_until_idle();
}
void ControlTest::Press(int x, int y) {
  m_hb->press(x, y);
  m_hb->run_until_idle();
}
void ControlTest::Release(int x, int y) {
  m_hb->release(x, y);
  m_hb->run_until_idle();
}
void ControlTest::Advance(std::uint64_t ms) { m_hb->advance(ms); }

Words ControlTest::Heard() {
  // The dummy code adds one word of its own at the end, which the next line removes.
  Log(static_cast<WPARAM>(-1));  // picks up sounds played after the last code
  m_heard.pop_back();
  Words w;
  w.swap(m_heard);
  return w;
}

std::string ControlTest::Reports() {
  std::string log = plat::debug_output_log();
  plat::clear_debug_output_log();
  return log;
}

RECT ControlTest::WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

}  // namespace controls_test
