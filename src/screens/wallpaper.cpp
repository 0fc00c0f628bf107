#include "screens/wallpaper.h"

#include "app/globals.h"
#include "screens/message_window.h"

namespace {
constexpr int TEXTO_PREGUNTA_FONDO = 140;
}  // namespace

void PreguntarFondo() { ShowMensaje(TEXTO_PREGUNTA_FONDO + Idioma, HwndPrincipal, ContestarFondo, false); }

// The desktop wallpaper and the honour-roll check follow the answer once those screens exist.
void ContestarFondo(bool) {}
