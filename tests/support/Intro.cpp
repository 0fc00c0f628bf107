/*
 * Sends one character of text input through the headless backend.
 */
#include "Intro.h"

namespace test_support {

void SaltarIntro(plat::HeadlessBackend& hb) { hb.text("x"); }

}  // namespace test_support
