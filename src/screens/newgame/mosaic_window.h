#pragma once
// CWNDMOSAIC, the table-texture chooser: a movable pop-up showing the current texture of the table
// (archive pictures 6000 .. 6009) with a scroll and a click on the picture to change it. Each choice
// goes to the table at once; OK only closes the window, and the choice stays. Beside the texture, a
// two-state button sets the look of the pieces (in relief or flat), also at once.

#include "win32/types.h"

class ControlDC;

// The table texture: archive picture 6000 + texture index, handed to the puzzle engine.
extern ControlDC MosaicoDc;
extern int IndiceMosaico;

constexpr int NUM_MOSAICOS = 10;

// Registers CWNDMOSAIC (own DC, arrow cursor, no background brush).
bool RegistrarMosaic(HINSTANCE instance);
// Hides the boxes and the floating preview and opens the chooser centred, owned by `owner`, which
// stays disabled while it is open.
void ShowMosaic(HWND owner);
