// A small program on the layer for the end-to-end tests: one maximised window that draws a few
// shapes and text, marks every click, echoes what is typed, plays a sound on each click, ticks a
// timer, puts the pointer back at (10, 10) on a right click, takes its own colour cursor when 'c' is
// typed, and logs the messages it gets (one line each) to the file named by $LAYER_DEMO_LOG.
// Escape closes it; its exit code is 3, so a test can tell it ended through its own WM_DESTROY.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WaveImage.h"
#include "entry/ProgramResources.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

namespace {

constexpr int WAVE_CLICK = 243;
constexpr int CURSOR_RED = 240;
constexpr int EXIT_CODE = 3;

FILE* log_file() {
  static FILE* file = [] {
    const char* path = std::getenv("LAYER_DEMO_LOG");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  return file;
}

void log(const char* name, long a, long b = -1) {
  if (!log_file()) return;
  if (b < 0)
    std::fprintf(log_file(), "%s %ld\n", name, a);
  else
    std::fprintf(log_file(), "%s %ld %ld\n", name, a, b);
  std::fflush(log_file());
}

std::vector<POINT>& clicks() {
  static std::vector<POINT> list;
  return list;
}
std::string& typed() {
  static std::string text;
  return text;
}

RECT marker(POINT p) { return {p.x - 4, p.y - 4, p.x + 4, p.y + 4}; }

void fill(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  fill(dc, {20, 20, 120, 80}, RGB(255, 0, 0));
  fill(dc, {140, 20, 200, 80}, RGB(0, 0, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  MoveToEx(dc, 20, 90, nullptr);
  LineTo(dc, 200, 90);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOut(dc, 20, 100, "Velmora", 7);
  TextOut(dc, 20, 130, typed().c_str(), static_cast<int>(typed().size()));
  for (POINT p : clicks()) fill(dc, marker(p), RGB(255, 255, 0));
  EndPaint(hwnd, &ps);
}

void play_click() {
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(WAVE_CLICK), "WAVE");
  if (!found) return;
  PlaySound(static_cast<LPCSTR>(LockResource(LoadResource(nullptr, found))), nullptr,
            SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

LRESULT CALLBACK demo_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      SetTimer(hwnd, 1, 500, nullptr);
      return 0;
    case WM_SIZE:
      log("WM_SIZE", static_cast<long>(wparam));
      return 0;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      log("WM_MOUSEMOVE", GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_LBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      log("WM_LBUTTONDOWN", p.x, p.y);
      clicks().push_back(p);
      RECT r = marker(p);
      InvalidateRect(hwnd, &r, FALSE);
      play_click();
      return 0;
    }
    case WM_LBUTTONUP:
      log("WM_LBUTTONUP", GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_LBUTTONDBLCLK:
      log("WM_LBUTTONDBLCLK", GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_RBUTTONDOWN:
      log("WM_RBUTTONDOWN", GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      SetCursorPos(10, 10);
      return 0;
    case WM_RBUTTONUP:
      log("WM_RBUTTONUP", GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_KEYDOWN:
      log("WM_KEYDOWN", static_cast<long>(wparam));
      return 0;
    case WM_KEYUP:
      log("WM_KEYUP", static_cast<long>(wparam));
      return 0;
    case WM_CHAR:
      log("WM_CHAR", static_cast<long>(wparam));
      if (wparam == 27) {
        DestroyWindow(hwnd);
      } else if (wparam == 'c') {
        // The class cursor too, or the next move would put the arrow back.
        HCURSOR red = LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(CURSOR_RED));
        SetClassLongPtr(hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(red));
        SetCursor(red);
        log("CURSOR", CURSOR_RED);
      } else if (wparam >= 32) {
        typed() += static_cast<char>(wparam);
        RECT line{0, 120, 320, 160};
        InvalidateRect(hwnd, &line, TRUE);
      }
      return 0;
    case WM_TIMER:
      log("WM_TIMER", static_cast<long>(wparam));
      return 0;
    case WM_CLOSE:
      log("WM_CLOSE", 0);
      break;
    case WM_DESTROY:
      log("WM_DESTROY", 0);
      KillTimer(hwnd, 1);
      PostQuitMessage(EXIT_CODE);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A 50 ms, 880 Hz click as a 16-bit mono WAVE image.
std::vector<unsigned char> make_click() {
  constexpr int RATE = 22050;
  constexpr int FRAMES = RATE / 20;
  std::vector<std::int16_t> samples(FRAMES);
  for (int i = 0; i < FRAMES; ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 880 / RATE));
  return wave::pcm16_image(samples, 1, RATE);
}

// 16 x 16: the left half opaque red, the right half transparent; the hot spot at (3, 5).
std::vector<std::uint32_t> make_red_cursor() {
  std::vector<std::uint32_t> pixels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixels[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 0xFFFF0000u : 0;
  return pixels;
}

}  // namespace

const plat::res::ResourceTable& velmora_program_resources() {
  static const std::vector<unsigned char> click = make_click();
  static const std::vector<std::uint32_t> red = make_red_cursor();
  static const plat::res::WaveResource waves[] = {{WAVE_CLICK, click.data(), click.size()}};
  static const plat::res::CursorResource cursors[] = {{CURSOR_RED, 16, 16, 3, 5, red.data()}};
  static const plat::res::ResourceTable table{{}, waves, cursors, {}};
  return table;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = demo_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = "LAYERDEMO";
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindowEx(0, "LAYERDEMO", "Layer demo", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                             instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
