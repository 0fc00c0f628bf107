// The message window on the headless layer, opened as the screens open it, over a small archive of
// plain-coloured pictures, and driven through a copy of the program's loop (key preview included).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "backend/headless/HeadlessBackend.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "gdi/TextLog.h"
#include "kernel/DebugOutput.h"
#include "kernel/Folders.h"
#include "resources/ResourceTable.h"
#include "screens/common/message_window.h"
#include "TestImages.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// Colour indices of the test pictures.
constexpr int FONDO = 10;
constexpr int TITULO = 20;
constexpr int ACEPTAR = 30;   // rest, hover, pressed: 30, 31, 32
constexpr int CANCELAR = 40;  // 40, 41, 42

constexpr int ANCHO = 505;
constexpr int ALTO = 310;

// 0xRRGGBB of colour index i.
std::uint32_t Color(int i) {
  return (static_cast<std::uint32_t>(i * 5 % 256) << 16) | (static_cast<std::uint32_t>(255 - i) << 8) |
         static_cast<std::uint32_t>(i);
}

// An 8-bit record with the full test palette; `color(x, y)` gives the index of each pixel.
std::vector<std::uint8_t> Dib(int w, int h, const std::function<std::uint32_t(int, int)>& color) {
  HIMAGE image = test_support::MakePalettedImage(w, h, Color, color);
  std::vector<std::uint8_t> d = test_support::DibRecord(image);
  GlobalFree(image);
  return d;
}

std::vector<std::uint8_t> Solid(int w, int h, int index) {
  return Dib(w, h, [index](int, int) { return index; });
}
std::vector<std::uint8_t> Strip(int w, int frame_h, int first) {
  return Dib(w, 3 * frame_h, [frame_h, first](int, int y) { return first + y / frame_h; });
}

const plat::res::StringResource STRINGS[] = {
    {21, "\n\nWrite the new name of the BOX :"},
    {131, "\n\nYour name for the honour roll:"},
    {141, "Do you want to use this picture as the wallpaper of your desktop?"},
};

struct Answer {
  int calls = 0;
  bool value = false;
  bool owner_enabled = false;
  bool window_gone = false;
  std::string input;
};
Answer s_answer;
HWND s_owner = nullptr;

HWND FindTopLevel(const char* clase) {
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[64] = "";
    GetClassName(w, name, sizeof name);
    if (std::strcmp(name, clase) == 0) return w;
  }
  return nullptr;
}

void Respuesta(bool aceptado) {
  ++s_answer.calls;
  s_answer.value = aceptado;
  s_answer.owner_enabled = IsWindowEnabled(s_owner) != FALSE;
  s_answer.window_gone = FindTopLevel("CWNDMENSAJE") == nullptr;
  s_answer.input = MsgInput.ptr() ? MsgInput.ptr() : "";
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hb = &plat::HeadlessBackend::install({800, 600}, 32);
    char pattern[] = "/tmp/velmora_message_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    std::filesystem::create_directories(m_root + "/program");
    plat::set_folders(plat::Folders{m_root + "/program", m_root + "/config", m_root + "/data"});
    InitAppPath(nullptr);
    std::string error;
    ASSERT_TRUE(rfpack::write_archive(m_root + "/program/Velmora.rf",
                                      {{148, Solid(ANCHO, ALTO, FONDO)},
                                       {2151, Solid(300, 45, TITULO)},
                                       {146, Strip(100, 45, ACEPTAR)},
                                       {147, Strip(91, 45, CANCELAR)}},
                                      &error))
        << error;
    OpenResourceFile(AppPath + "Velmora.rf");
    plat::res::install(plat::res::ResourceTable{STRINGS, {}, {}, {}});
    Idioma = 1;
    ASSERT_TRUE(InitZrObjects());
    ASSERT_TRUE(RegistrarMensaje(GetModuleHandle(nullptr)));

    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "CWNDDUENO";
    ASSERT_NE(RegisterClass(&wc), 0);
    s_owner = CreateWindowEx(0, "CWNDDUENO", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(s_owner, nullptr);
    s_answer = Answer{};
    Pump();
    plat::clear_debug_output_log();
  }

  void TearDown() override {
    plat::set_text_observer({});
    if (HWND w = Mensaje()) DestroyWindow(w);
    m_hb->advance(100);
    if (IsWindow(s_owner)) DestroyWindow(s_owner);
    CloseResourceFile();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  // The program's loop until idle: a character for a child is offered to its parent first.
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_CHAR && (GetWindowLong(msg.hwnd, GWL_STYLE) & WS_CHILD) &&
          SendMessage(GetParent(msg.hwnd), WM_ZRKEYPREVIEW, msg.wParam, msg.lParam) != 0)
        continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
    }
  }

  void Show(int id, RespuestaMensaje callback, bool input) {
    ShowMensaje(id, s_owner, callback, input);
    Pump();
  }

  static HWND Mensaje() { return FindTopLevel("CWNDMENSAJE"); }
  static HWND Child(const char* clase, int index = 0) {
    HWND w = Mensaje();
    if (w == nullptr) return nullptr;
    for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      char name[64] = "";
      GetClassName(c, name, sizeof name);
      if (std::strcmp(name, clase) == 0 && index-- == 0) return c;
    }
    return nullptr;
  }
  // The two buttons in creation order: OK first.
  static std::vector<HWND> Buttons() {
    std::vector<HWND> all;
    for (int i = 0; HWND b = Child("CZRCOMMAND", i); ++i) all.push_back(b);
    return all;
  }
  static RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
  static POINT ClientOrigin(HWND hwnd) {
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return p;
  }
  void ClickCentre(HWND hwnd) {
    const RECT r = Rect(hwnd);
    m_hb->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
  }
  void Type(const std::string& text) {
    m_hb->text(text);
    Pump();
  }
  void Key(int vk, unsigned char c) {
    m_hb->key(vk, c);
    Pump();
  }

  plat::HeadlessBackend* m_hb = nullptr;
  std::string m_root;
};

TEST_F(MessageWindowTest, OpensCentredOverItsDisabledOwner) {
  std::vector<plat::TextRecord> texts;
  plat::set_text_observer([&texts](const plat::TextRecord& r) { texts.push_back(r); });
  Show(130, Respuesta, true);
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetWindow(w, GW_OWNER), s_owner);
  EXPECT_FALSE(IsWindowEnabled(s_owner));

  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, ANCHO);
  EXPECT_EQ(client.bottom, ALTO);
  const RECT r = Rect(w);
  EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, (600 - (r.bottom - r.top)) / 2);

  const POINT o = ClientOrigin(w);
  EXPECT_EQ(m_hb->pixel(o.x + 5, o.y + 5), Color(FONDO));
  EXPECT_EQ(m_hb->pixel(o.x + 13, o.y + 7), Color(TITULO));
  EXPECT_EQ(m_hb->pixel(o.x + 312, o.y + 51), Color(TITULO));
  EXPECT_EQ(m_hb->pixel(o.x + 313, o.y + 51), Color(FONDO));

  const std::vector<HWND> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(Rect(buttons[0]).left - o.x, 18);
  EXPECT_EQ(Rect(buttons[0]).top - o.y, 255);
  EXPECT_EQ(Rect(buttons[0]).right - Rect(buttons[0]).left, 100);
  EXPECT_EQ(Rect(buttons[0]).bottom - Rect(buttons[0]).top, 45);
  EXPECT_EQ(Rect(buttons[1]).left - o.x, 413);
  EXPECT_EQ(Rect(buttons[1]).top - o.y, 257);
  EXPECT_EQ(m_hb->pixel(Rect(buttons[0]).left + 1, Rect(buttons[0]).top + 1), Color(ACEPTAR));
  EXPECT_EQ(m_hb->pixel(Rect(buttons[1]).left + 1, Rect(buttons[1]).top + 1), Color(CANCELAR));

  HWND edit = Child("EDIT");
  ASSERT_NE(edit, nullptr);
  RECT edit_client{};
  GetClientRect(edit, &edit_client);
  const RECT er = Rect(edit);
  EXPECT_EQ(er.left - o.x, 20);
  EXPECT_EQ(er.top - o.y, 160);
  EXPECT_EQ(er.right - er.left, 225);
  EXPECT_EQ(er.bottom - er.top, 24);
  EXPECT_LT(edit_client.right, 225) << "sunken edge";
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 23);
  EXPECT_EQ(GetFocus(), edit);

  // The text, two empty lines down from y 60, in the interface's face and colour.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFont(24, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE space{};
  GetTextExtentPoint32(dc, " ", 1, &space);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  bool found = false;
  for (const plat::TextRecord& t : texts) {
    if (t.text != "Write the new name of the BOX :" && t.text != "Your name for the honour roll:") continue;
    found = true;
    EXPECT_EQ(t.text, "Your name for the honour roll:");
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.y, 60 + 2 * space.cy);
    EXPECT_EQ(t.height, 24);
    EXPECT_EQ(t.weight, 400);
    EXPECT_EQ(t.face, "");
    EXPECT_EQ(t.color, FontColor);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(plat::debug_output_log(), "");
}

TEST_F(MessageWindowTest, EveryWayOfClosingAnswersAfter45Ms) {
  enum class Act { Enter, Escape, Ok, Cancel };
  struct Closing {
    const char* name;
    bool input;
    Act act;
    bool answer;
  };
  const Closing closings[] = {
      {"Enter in the input box", true, Act::Enter, true},
      {"Escape in the input box", true, Act::Escape, false},
      {"Enter to the window", false, Act::Enter, true},
      {"Escape to the window", false, Act::Escape, false},
      {"OK", true, Act::Ok, true},
      {"Cancel", true, Act::Cancel, false},
      {"Cancel without input", false, Act::Cancel, false},
  };
  for (const Closing& c : closings) {
    SCOPED_TRACE(c.name);
    s_answer = Answer{};
    Show(140, Respuesta, c.input);
    ASSERT_NE(Mensaje(), nullptr);
    ASSERT_EQ(Buttons().size(), 2u);
    switch (c.act) {
      case Act::Enter: Key(VK_RETURN, 13); break;
      case Act::Escape: Key(VK_ESCAPE, 27); break;
      case Act::Ok: ClickCentre(Buttons()[0]); break;
      case Act::Cancel: ClickCentre(Buttons()[1]); break;
    }
    EXPECT_EQ(Mensaje(), nullptr) << "closed";
    EXPECT_FALSE(IsWindowEnabled(s_owner)) << "the owner waits for the answer";
    m_hb->advance(44);
    EXPECT_EQ(s_answer.calls, 0);
    m_hb->advance(1);
    EXPECT_EQ(s_answer.calls, 1);
    EXPECT_EQ(s_answer.value, c.answer);
    EXPECT_TRUE(s_answer.owner_enabled);
    EXPECT_TRUE(s_answer.window_gone);
    m_hb->advance(1000);
    EXPECT_EQ(s_answer.calls, 1) << "one answer only";
  }
}

TEST_F(MessageWindowTest, MsgInputHoldsTheTypedName) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  const Case cases[] = {
      {"Ana Maria", "Ana Maria"},
      {"", ""},
      {"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw"},
      {"abcdefghijklmnopqrstuvwXYZ", "abcdefghijklmnopqrstuvw"},  // the 24th character is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s_answer = Answer{};
    Show(130, Respuesta, true);
    Type(c.typed);
    HWND edit = Child("EDIT");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindowTextLength(edit), static_cast<int>(c.kept.size()));
    Key(VK_RETURN, 13);
    EXPECT_EQ(MsgInput.Len(), static_cast<int>(c.kept.size()) + 1);
    EXPECT_EQ(std::string(MsgInput.ptr()), c.kept);
    m_hb->advance(45);
    EXPECT_EQ(s_answer.calls, 1);
    EXPECT_TRUE(s_answer.value);
    EXPECT_EQ(s_answer.input, c.kept);
  }
}

TEST_F(MessageWindowTest, OtherCharactersReachTheInputBox) {
  Show(20, Respuesta, true);
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SendMessage(w, WM_ZRKEYPREVIEW, 'a', 0), 0);
  EXPECT_EQ(SendMessage(w, WM_ZRKEYPREVIEW, 8, 0), 0);
  Type("Box 7");
  Key(VK_BACK, 8);
  char text[32] = "";
  GetWindowText(Child("EDIT"), text, sizeof text);
  EXPECT_STREQ(text, "Box ");
  EXPECT_NE(Mensaje(), nullptr);
}

TEST_F(MessageWindowTest, WithoutCallbackOnlyOkAndTheOwnerComesBack) {
  Show(140, nullptr, false);
  ASSERT_NE(Mensaje(), nullptr);
  ASSERT_EQ(Buttons().size(), 1u);
  EXPECT_EQ(Child("EDIT"), nullptr);
  ClickCentre(Buttons()[0]);
  EXPECT_EQ(Mensaje(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(s_owner));
  m_hb->advance(45);
  EXPECT_TRUE(IsWindowEnabled(s_owner));
  EXPECT_EQ(s_answer.calls, 0);
}

TEST_F(MessageWindowTest, WithoutOwner) {
  ShowMensaje(140, nullptr, Respuesta, false);
  Pump();
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  Key(VK_RETURN, 13);
  m_hb->advance(45);
  EXPECT_EQ(s_answer.calls, 1);
  EXPECT_TRUE(s_answer.value);
}

TEST_F(MessageWindowTest, DraggedByItsBody) {
  Show(140, Respuesta, true);
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  const RECT before = Rect(w);
  const POINT o = ClientOrigin(w);
  const int x = o.x + 300;
  const int y = o.y + 100;
  m_hb->press(x, y);
  Pump();
  EXPECT_EQ(GetCapture(), w);
  m_hb->move(x + 40, y + 25);
  Pump();
  m_hb->move(x + 30, y - 10);
  Pump();
  RECT moved = Rect(w);
  EXPECT_EQ(moved.left, before.left + 30);
  EXPECT_EQ(moved.top, before.top - 10);
  EXPECT_EQ(moved.right - moved.left, before.right - before.left);
  EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top);
  m_hb->release(x + 30, y - 10);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  m_hb->move(x + 100, y + 100);
  Pump();
  EXPECT_EQ(Rect(w).left, moved.left) << "the drag ended with the release";
  EXPECT_EQ(Rect(w).top, moved.top);
  // The picture moved with it.
  const POINT n = ClientOrigin(w);
  EXPECT_EQ(m_hb->pixel(n.x + 5, n.y + 5), Color(FONDO));
}

TEST_F(MessageWindowTest, ACaptureTakenElsewhereEndsTheDrag) {
  Show(140, Respuesta, false);
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  const POINT o = ClientOrigin(w);
  m_hb->press(o.x + 300, o.y + 100);
  Pump();
  SetCapture(s_owner);
  ReleaseCapture();
  const RECT before = Rect(w);
  m_hb->move(o.x + 350, o.y + 150);
  Pump();
  EXPECT_EQ(Rect(w).left, before.left);
  EXPECT_EQ(Rect(w).top, before.top);
}

TEST_F(MessageWindowTest, PaletteMessagesReachTheButtonsAndRepaint) {
  Show(140, Respuesta, false);
  HWND w = Mensaje();
  ASSERT_NE(w, nullptr);
  const std::vector<HWND> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  auto offered = [this, &buttons] {
    int n = 0;
    for (const auto& e : m_hb->trace())
      if (e.message == WM_QUERYNEWPALETTE && (e.hwnd == buttons[0] || e.hwnd == buttons[1])) ++n;
    return n;
  };
  struct Case {
    UINT message;
    WPARAM wparam;
    int offered;
  };
  const Case cases[] = {
      {WM_QUERYNEWPALETTE, 0, 2},
      {WM_PALETTECHANGED, reinterpret_cast<WPARAM>(s_owner), 2},
      {WM_PALETTECHANGED, reinterpret_cast<WPARAM>(w), 0},  // its own change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    m_hb->clear_trace();
    SendMessage(w, c.message, c.wparam, 0);
    EXPECT_EQ(offered(), c.offered);
    EXPECT_EQ(m_hb->update_region(w).is_empty(), c.offered == 0);
    Pump();
  }
  Key(VK_RETURN, 13);
  m_hb->advance(45);
  EXPECT_EQ(s_answer.calls, 1);
}

TEST_F(MessageWindowTest, AMissingStringIsAnEmptyMessage) {
  std::vector<plat::TextRecord> texts;
  plat::set_text_observer([&texts](const plat::TextRecord& r) { texts.push_back(r); });
  Show(90, Respuesta, false);
  ASSERT_NE(Mensaje(), nullptr);
  EXPECT_TRUE(texts.empty());
  Key(VK_ESCAPE, 27);
  m_hb->advance(45);
  EXPECT_EQ(s_answer.calls, 1);
  EXPECT_FALSE(s_answer.value);
}

// The callback may put the next question at once.
void Encadenada(bool aceptado) {
  Respuesta(aceptado);
  if (s_answer.calls == 1) ShowMensaje(140, s_owner, Respuesta, false);
}

TEST_F(MessageWindowTest, TheCallbackMayOpenTheNextMessage) {
  Show(140, Encadenada, false);
  Key(VK_RETURN, 13);
  m_hb->advance(45);
  EXPECT_EQ(s_answer.calls, 1);
  ASSERT_NE(Mensaje(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(s_owner));
  Key(VK_ESCAPE, 27);
  m_hb->advance(45);
  EXPECT_EQ(s_answer.calls, 2);
  EXPECT_FALSE(s_answer.value);
  EXPECT_TRUE(IsWindowEnabled(s_owner));
}

}  // namespace
