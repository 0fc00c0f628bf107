#pragma once
// The automation dump's "cd" (open, mode, track, position) and "mixer" (master, wave and cd volumes
// in percent) keys.

void InstalarDumpMusica();
