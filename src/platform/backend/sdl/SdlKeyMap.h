#pragma once
// SDL key codes to the program's virtual keys, and the keys whose press also types a control
// character (Enter 13, Escape 27, Backspace 8, Tab 9: SDL reports no text for them).

#include <SDL.h>

namespace plat {

// 0 when the key has no virtual key the program could know.
int virtual_key_for(SDL_Keycode key);

// The control character a press of `key` types, or 0.
unsigned char control_char_for(SDL_Keycode key);

}  // namespace plat
