#pragma once
// Multimedia services: PlaySound. (MCI and the audio mixer join this header with the screens that
// use them.)

#include "win32/types.h"

// PlaySound flags. Only sounds from memory, played asynchronously, are offered: the program plays
// its WAVE resources that way and nothing else. Without SND_MEMORY | SND_ASYNC the call fails.
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;  // no fallback sound: this layer never has one
constexpr DWORD SND_MEMORY = 0x0004;     // the argument points at a RIFF/WAVE image
constexpr DWORD SND_NOWAIT = 0x2000;     // never block on a busy device: this layer never does

// One sound at a time: a new sound stops the one playing. PlaySound(NULL, ...) stops it and returns
// TRUE. FALSE when the image is no playable PCM WAVE (nothing plays then).
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);
