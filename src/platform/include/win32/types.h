/*
 * Supplies the vocabulary the other headers share: fixed-width integer names, distinct handle
 * types, small geometry and time records, and helpers that pack words and bytes into message
 * arguments and take them out again. LONG and DWORD stay 32 bits wide whatever the platform's long
 * is, so a pointer or handle must travel in one of the pointer-sized types. There is no state and
 * no order of calls.
 */
#pragma once
// The basic Windows-style types the program is written in. Handles are opaque pointers whose value
// encodes an index and a generation in the layer's handle tables (never a real address), so a stale
// handle is detected instead of reaching a freed object. WPARAM, LPARAM and LRESULT are pointer-sized.

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = int;
using CHAR = char;
using UCHAR = unsigned char;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// VELMORA_HANDLE(HWND) declares the incomplete struct HWND__ and makes HWND a pointer to it, so an
// HPEN passed for an HWND does not compile. The final semicolon comes from the use.
#define VELMORA_HANDLE(name) \
  struct name##__;           \
  using name = name##__*

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HGDIOBJ = void*;
VELMORA_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
VELMORA_HANDLE(HWND);
VELMORA_HANDLE(HDC);
VELMORA_HANDLE(HBITMAP);
VELMORA_HANDLE(HBRUSH);
VELMORA_HANDLE(HPEN);
VELMORA_HANDLE(HFONT);
VELMORA_HANDLE(HPALETTE);
VELMORA_HANDLE(HRGN);
VELMORA_HANDLE(HCURSOR);
VELMORA_HANDLE(HICON);
VELMORA_HANDLE(HMENU);
VELMORA_HANDLE(HRSRC);
VELMORA_HANDLE(HDRAWDIB);
VELMORA_HANDLE(HMIXER);
VELMORA_HANDLE(HKEY);

#undef VELMORA_HANDLE

// Not null, so a plain null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

// Holds edges, so the width is right - left; MCI rectangles reuse the type with sizes in right and
// bottom.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// The day of the week sits between month and day, which matters to a positional initializer.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

constexpr UINT MAX_PATH = 260;

// The WORD cast drops higher bits: 70000 becomes 4464. The result is an id, never to be
// dereferenced.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// Null passes this test too, as id 0.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
// The SHORT cast keeps the sign: a low word of 0xFFFB gives -5, where LOWORD gives 65531.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Calling-convention words the program's declarations carry; they mean nothing on this platform.
#define WINAPI
#define CALLBACK
#define APIENTRY
