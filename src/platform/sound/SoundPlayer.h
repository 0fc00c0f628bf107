#pragma once
// PlaySound's one channel: a new sound replaces the one playing, and an image that cannot be played
// stops the old sound and plays nothing (the program never asks for a default sound).

namespace plat::sound {

// Decodes the RIFF/WAVE image at `image` (its size taken from its own RIFF header) and plays it on
// the backend's output. False when it is no playable WAVE.
bool play_wave_image(const void* image);
void stop();

}  // namespace plat::sound
