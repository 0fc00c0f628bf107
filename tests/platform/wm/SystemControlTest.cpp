// The system EDIT control, the dialog from a template with its BUTTON and STATIC, and the
// executable's resources.

#include <cstring>

#include "WmFixture.h"
#include "resources/ResourceTable.h"
#include "win32/gdi.h"

namespace wmtest {
namespace {

// Drives the built-in EDIT control with keys, clicks and pixel checks, then a dialog built from a
// resource template, and finally looks up strings, waves and cursors. The dialog tests install
// small static tables before the test body and empty them afterwards. The dialog procedure records
// commands in a shared log, which the tests read once the queued input has been run until idle.
class SystemControlTest : public WmTest {
 protected:
  HWND make_edit(HWND parent) {
    return CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 20, 160, 225, 24, parent, nullptr,
                          nullptr, nullptr);
  }
  static std::string text_of(HWND h) {
    char buf[300];
    GetWindowText(h, buf, sizeof buf);
    return buf;
  }
};

TEST_F(SystemControlTest, EditTakesCharactersUpToItsLimitAndEdits) {
  HWND top = popup(0, 0, 500, 300, nullptr, WS_VISIBLE | WS_DLGFRAME);
  HWND edit = make_edit(top);
  SendMessage(edit, EM_LIMITTEXT, 23, 0);
  SetFocus(edit);
  hb->text("abcdefghijklmnopqrstuvwxyz");
  hb->run_until_idle();
  EXPECT_EQ(text_of(edit), "abcdefghijklmnopqrstuvw");  // the 24th character is refused
  // Backspace removes w, then Home and Delete remove a, which leaves 21 characters from b to v.
  // Right steps past b, so the next character lands between b and c. With the final ! the text is
  // back at 23, exactly the limit.
  hb->key(VK_BACK, 8);
  hb->key(VK_HOME);
  hb->key(VK_DELETE);
  hb->key(VK_RIGHT);
  hb->text("\xBF");  // ¿
  hb->key(VK_END);
  hb->text("!");
  hb->run_until_idle();
  // The literal is split because c is a hex digit and would otherwise be read as part of the \xBF
  // escape.
  EXPECT_EQ(text_of(edit), "b\xBF" "cdefghijklmnopqrstuv!");
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 0, 0), 23);
  char line[64];
  WORD size = 10;
  // EM_GETLINE reads the buffer's capacity from its first WORD, so it has to be stored there
  // before the call; the text then overwrites it.
  std::memcpy(line, &size, sizeof size);
  std::memset(line + 2, 'Z', sizeof line - 2);
  EXPECT_EQ(SendMessage(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 10);
  EXPECT_EQ(std::string(line, 10), "b\xBF" "cdefghij");
  EXPECT_EQ(line[10], 'Z');  // no terminator
  RECT client;
  GetClientRect(edit, &client);
  EXPECT_EQ(client.right, 221);  // the sunken edge takes 2 pixels on each side
  EXPECT_EQ(client.bottom, 20);
}

TEST_F(SystemControlTest, EditScrollsToKeepTheCaretInView) {
  HWND top = popup(0, 0, 500, 300, nullptr, WS_VISIBLE | WS_CLIPCHILDREN);
  HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, top, nullptr,
                             nullptr, nullptr);
  SetFocus(edit);
  // True if a pixel in the first ten client columns is not white. The control is at 10,10 with a
  // 2-pixel edge, so its client area starts at 12,12 and is 20 high. A caret standing there would
  // count as ink too.
  auto ink_on_the_left = [&] {
    for (int y = 12; y < 32; ++y)
      for (int x = 12; x < 22; ++x)
        if (hb->pixel(x, y) != 0xFFFFFFu) return true;
    return false;
  };
  hb->text("X");
  hb->run_until_idle();
  EXPECT_TRUE(ink_on_the_left());
  // Spaces leave no ink of their own, but 40 of them are wider than the 56-pixel client area and
  // force it to scroll.
  hb->text(std::string(40, ' '));
  hb->run_until_idle();
  EXPECT_FALSE(ink_on_the_left());  // the X went out on the left
  hb->key(VK_HOME);
  hb->run_until_idle();
  SetFocus(top);  // no caret: what shows on the left is the X
  hb->run_until_idle();
  EXPECT_TRUE(ink_on_the_left());
}

TEST_F(SystemControlTest, EditAnswersWhileItsParentHandlesDestroy) {
  HWND top = popup(0, 0, 500, 300);
  HWND edit = make_edit(top);
  SetWindowText(edit, "Ana");
  LRESULT length = -1;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    // The parent gets WM_DESTROY while its children still exist, so the edit must still report the
    // three characters of its text. The initial -1 shows up if this is never reached.
    if (h == top && m == WM_DESTROY) length = SendMessage(edit, EM_LINELENGTH, 0, 0);
    return false;
  };
  DestroyWindow(top);
  EXPECT_EQ(length, 3);
}

TEST_F(SystemControlTest, ClickOnTheEditTakesTheFocus) {
  HWND top = popup(0, 0, 500, 300);
  HWND edit = make_edit(top);
  ASSERT_EQ(GetFocus(), top);
  // This point is 10 pixels right of and below the corner where make_edit puts the control.
  hb->click(30, 170);
  hb->run_until_idle();
  EXPECT_EQ(GetFocus(), edit);
}


const plat::res::DialogItem ERROR_ITEMS[] = {
    {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 120, 75, 23},
    {"STATIC", "", 1000, WS_CHILD | WS_VISIBLE | WS_GROUP, 10, 11, 344, 91},
};
// 364 x 154 is the client size in pixels; the caption and frame are added outside it.
const plat::res::DialogResource DIALOGS[] = {
    {564, "Velmora Puzzle", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 364, 154,
     ERROR_ITEMS},
};
const plat::res::StringResource STRINGS[] = {{161, "\nThe configuration of the colors"}, {201, "800 x 600"}};
const unsigned char WAVE[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
// The lookup test compares just the address and the size, so the wave needs no sound data.
const plat::res::WaveResource WAVES[] = {{242, WAVE, sizeof WAVE}};
const std::uint32_t CURSOR_PIXELS[4] = {0xFF000000, 0, 0, 0xFFFFFFFF};
const plat::res::CursorResource CURSORS[] = {{240, 2, 2, 1, 0, CURSOR_PIXELS}};

// The log outlives a single test, so DialogTest::SetUp clears it.
std::vector<std::pair<UINT, WPARAM>>& dialog_log() {
  static std::vector<std::pair<UINT, WPARAM>> log;
  return log;
}

// A zero high word means a button click or a key command, and that ends the dialog; other
// notifications are logged and leave it open. Destruction posts quit with code 0, which the close
// tests read back as the exit code.
INT_PTR CALLBACK error_dialog_proc(HWND dialog, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_COMMAND) {
    dialog_log().push_back({m, wp});
    if (HIWORD(wp) == 0) DestroyWindow(dialog);
    return TRUE;
  }
  if (m == WM_DESTROY) PostQuitMessage(0);
  return FALSE;
}

class DialogTest : public SystemControlTest {
 protected:
  void SetUp() override {
    SystemControlTest::SetUp();
    // Runs after the base SetUp, which installs the fresh backend.
    plat::res::install({STRINGS, WAVES, CURSORS, DIALOGS});
    dialog_log().clear();
  }
  void TearDown() override {
    plat::res::install({});
    SystemControlTest::TearDown();
  }
  // Opens template 564, copies string 161 into the static control and pumps until idle, so callers
  // see the dialog activated and ready for input.
  HWND open() {
    HWND d = CreateDialogParam(nullptr, MAKEINTRESOURCE(564), nullptr, error_dialog_proc, 0);
    char text[256];
    LoadString(nullptr, 161, text, sizeof text);
    SetDlgItemText(d, 1000, text);
    hb->run_until_idle();
    return d;
  }
};

TEST_F(DialogTest, TemplateMakesACentredCaptionedDialogWithItsControls) {
  HWND d = open();
  ASSERT_NE(d, nullptr);
  RECT r, c;
  GetWindowRect(d, &r);
  GetClientRect(d, &c);
  EXPECT_EQ(c.right, 364);
  EXPECT_EQ(c.bottom, 154);
  // Centred across the 800-pixel screen, using the whole window width and not just the client
  // width.
  EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
  EXPECT_EQ(GetActiveWindow(), d);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
  char text[64];
  GetDlgItemText(d, 1000, text, sizeof text);
  EXPECT_STREQ(text, "\nThe configuration of the colors");
}

// The id is the low word expected in WM_COMMAND. Escape and the close box both yield IDCANCEL
// although the template has no such button.
struct CloseCase {
  const char* name;
  int how;  // 0 click OK, 1 Escape, 2 Enter, 3 close box
  WORD id;
};

class DialogCloseTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogCloseTest, EndsWithTheCommandAndPostsQuit) {
  HWND d = open();
  RECT ok, box;
  GetWindowRect(GetDlgItem(d, IDOK), &ok);
  GetWindowRect(d, &box);
  switch (GetParam().how) {
    case 0: hb->click(ok.left + 5, ok.top + 5); break;
    case 1: hb->key(VK_ESCAPE, 27); break;
    case 2: hb->key(VK_RETURN, 13); break;
    // Steps in over the 3-pixel frame, then 8 left and 9 down to reach a point inside the close
    // box.
    case 3: hb->click(box.right - 3 - 8, box.top + 3 + 9); break;
  }
  hb->run_until_idle();
  // One user action must give one command, not a second one as the dialog goes away.
  ASSERT_EQ(dialog_log().size(), 1u);
  EXPECT_EQ(dialog_log()[0].second, MAKEWPARAM(GetParam().id, 0));
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(hb->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogCloseTest,
                         ::testing::Values(CloseCase{"ok_button", 0, IDOK}, CloseCase{"escape", 1, IDCANCEL},
                                           CloseCase{"enter", 2, IDOK}, CloseCase{"close_box", 3, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, DraggingTheCaptionMovesTheDialog) {
  HWND d = open();
  RECT before, after;
  GetWindowRect(d, &before);
  // The grab point is in the caption. The dialog must shift by the pointer's travel, 70 - 40 = 30
  // across and 28 - 8 = 20 down, and not jump to the pointer.
  hb->press(before.left + 40, before.top + 8);
  hb->move(before.left + 70, before.top + 28);
  hb->release(before.left + 70, before.top + 28);
  hb->run_until_idle();
  GetWindowRect(d, &after);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 20);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(dialog_log().empty());
}

TEST_F(DialogTest, StringsWavesAndCursorsFromTheResourceTable) {
  char buf[8];
  // Eight bytes hold seven characters and the terminator, so the nine-character string is cut and
  // the count returned is 7.
  EXPECT_EQ(LoadString(nullptr, 201, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "800 x 6");
  EXPECT_EQ(LoadString(nullptr, 999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(242), "WAVE");
  ASSERT_NE(found, nullptr);
  // The same address must come back: the data is handed out in place, not copied.
  EXPECT_EQ(LockResource(LoadResource(nullptr, found)), WAVE);
  EXPECT_EQ(SizeofResource(nullptr, found), sizeof WAVE);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(243), "WAVE"), nullptr);
  // A non-null instance asks for the program's own cursors; null selects the system ones, as in
  // register_class.
  HCURSOR c = LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(240));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(240)), c);
  EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(241)), nullptr);
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(1), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
}

TEST_F(DialogTest, ClassCursorIsSetOverTheClientAreaAndFollowsSetClassLong) {
  HCURSOR program = LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(240));
  HWND top = popup(0, 0, 400, 400);
  // SetClassLong changes the whole class, so the child uses a different class from its parent;
  // otherwise the parent would lose its arrow too.
  HWND selector = child(top, 10, 10, 100, 100, 0, WS_VISIBLE, "TESTDBL");
  hb->move(200, 200);
  hb->run_until_idle();
  ASSERT_NE(hb->cursor(), nullptr);
  EXPECT_EQ(hb->cursor()->system, plat::CursorImage::System::Arrow);
  SetClassLong(selector, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(program));
  hb->move(20, 20);
  hb->run_until_idle();
  ASSERT_NE(hb->cursor(), nullptr);
  EXPECT_EQ(hb->cursor()->system, plat::CursorImage::System::None);
  EXPECT_EQ(hb->cursor()->hotspot_x, 1);
  EXPECT_EQ(GetCursor(), program);
  hb->move(200, 200);  // back over the parent: its own class cursor
  hb->run_until_idle();
  EXPECT_EQ(hb->cursor()->system, plat::CursorImage::System::Arrow);
}

}  // namespace
}  // namespace wmtest
