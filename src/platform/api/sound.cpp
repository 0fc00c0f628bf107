// PlaySound: the interface sounds from memory or the executable's resources.

#include "win32/mmsystem.h"

#include "sound/SoundPlayer.h"

BOOL PlaySound(LPCSTR sound, HMODULE, DWORD flags) {
  if (!sound) {
    plat::sound::stop();
    return TRUE;
  }
  if ((flags & (SND_MEMORY | SND_ASYNC)) != (SND_MEMORY | SND_ASYNC)) return FALSE;
  return plat::sound::play_wave_image(sound) ? TRUE : FALSE;
}
