#pragma once
// Every text output as a record, so tests and the headless backend's recorder can check layouts
// (word wrapping, justification, shadows) without comparing glyph pixels.

#include <functional>
#include <string>

#include "win32/gdi.h"

namespace plat {

struct TextRecord {
  HDC dc = nullptr;
  std::string face;  // the face name the program asked for
  int height = 0;    // the program's LOGFONT height
  int weight = 0;
  COLORREF color = 0;
  int bk_mode = OPAQUE;
  int x = 0;  // the reference point as given, in DC coordinates
  int y = 0;
  std::string text;  // Windows-1252 bytes
  int justify_extra = 0;
  int justify_count = 0;
  int width = 0;  // the advance of the whole string, justification included
};

using TextObserver = std::function<void(const TextRecord&)>;

// One observer at a time; an empty one stops the records.
void set_text_observer(TextObserver observer);
void notify_text(const TextRecord& record);
bool text_observed();

}  // namespace plat
