#pragma once
// Text on a DC with its selected font: extents, output and metrics. Advances are whole pixels and
// summed without kerning; the reference point is the top-left of the text cell unless the DC's
// alignment says otherwise. SetTextJustification's extra pixels go to the break characters
// (spaces): extra / count each, and one more to each of the first extra % count of them.

#include "gdi/DeviceContext.h"

namespace plat {

SIZE text_extent(DeviceContext& dc, const char* text, int length);

// TextOut and ExtTextOut. `rect` with ETO_OPAQUE is filled with the background colour first, and
// with ETO_CLIPPED limits the text; `dx` gives each character's advance instead of the font's.
void text_out(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const char* text, int length,
              const INT* dx);

TEXTMETRIC text_metrics(DeviceContext& dc);

}  // namespace plat
