#pragma once
// How every headless run of the game passes the start-up clip: one character typed before anything
// else. The clip window closes on a character and creates the main screen at once, so no virtual
// time passes and the run starts at the main screen as it did before the clip existed. Scripts do
// the same with their first line, the one in skip_intro.script ("key x"); in-process tests call
// SaltarIntro as their first step (the app fixture does it unless a test watches the clip itself).

#include "backend/headless/HeadlessBackend.h"

namespace test_support {

// The script line that skips the clip (the contents of skip_intro.script).
constexpr const char* SALTAR_INTRO = "key x";

void SaltarIntro(plat::HeadlessBackend& hb);

}  // namespace test_support
