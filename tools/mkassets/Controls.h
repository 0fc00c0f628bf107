#pragma once
// The frames of the program's self-drawn controls: push buttons (rest, hover, pressed), two-state
// buttons (up, up + hover, down, down + hover), the ten-frame animated buttons that open under the
// pointer, and the spin controls' zones. One button face for all of them: a brass bezel around teal
// enamel (or maple for a button that is up), lettering in cream on enamel and in ink on wood.

#include <functional>
#include <optional>
#include <string>

#include "Canvas.h"
#include "Icons.h"

namespace mkassets::ui {

enum class Look { Rest, Hover, Pressed };
enum class Finish { Enamel, Maple };

// What a button shows: drawn into the face rectangle in `ink`.
using Content = std::function<void(const Canvas& c, double x, double y, double w, double h, Colour ink)>;

// One button frame filling (x, y, w, h).
void button_frame(const Canvas& c, double x, double y, double w, double h, Finish finish, Look look,
                  const Content& content);

// A push-button strip: three frames of w x h stacked vertically.
void push_strip(const Canvas& c, int w, int h, Finish finish, const Content& content);

// A two-state strip: up, up + hover (maple), down, down + hover (enamel), each w x h.
void check_strip(const Canvas& c, int w, int h, const Content& content);

// An animated strip: ten w x h frames left to right, closed, opening (1-7), open (8), pressed (9).
void animated_strip(const Canvas& c, int w, int h, const Content& symbol);

// A spin control: zones up arrow, grip, down arrow of the given heights, three looks each.
void scroll_strip(const Canvas& c, int w, const int zones[3]);

// A symbol filling `scale` of the face; a word, with a symbol before it when given.
Content icon_content(Icon icon, double scale = 0.7);
Content text_content(const std::string& utf8, double size, std::optional<Icon> icon = std::nullopt);

}  // namespace mkassets::ui
