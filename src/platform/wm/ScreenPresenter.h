#pragma once
// Hands the screen's damage to the backend. The loop does it before it waits; the window DCs do it
// when a drawing ends (ReleaseDC, EndPaint), so that drawing done inside one long message (slides,
// the drag, the print progress repainted through UpdateWindow) is seen without returning to the
// loop. The SDL backend hands the display just the damaged rectangles, at once, so this costs little.

namespace plat::wm {

void present_screen_damage();

}  // namespace plat::wm
