#include "media/music_settings.h"

#include "base/idioma.h"
#include "media/music.h"
#include "win32/kernel.h"

namespace {

// Five characters and the terminator; longer values are cut.
constexpr int TAM_VALOR = 6;

bool MusicaApagada() {
  char valor[TAM_VALOR] = {};
  GetPrivateProfileString(SECCION_INI, "Music", "1", valor, TAM_VALOR, ARCHIVO_INI);
  return valor[0] == '0' && valor[1] == '\0';
}

}  // namespace

int LeerNumTrack() {
  char valor[TAM_VALOR] = {};
  GetPrivateProfileString(SECCION_INI, "Track", "0", valor, TAM_VALOR, ARCHIVO_INI);
  const int numTrack = static_cast<signed char>(valor[0]) - '0';
  return numTrack < 0 || numTrack > 4 ? 0 : numTrack;
}

void IniciarMusica() {
  if (MusicaApagada()) return;
  // OpenMusic plays at once, so the track must be in place before it.
  NumTrack = LeerNumTrack();
  OpenMusic();
}

void GuardarCancion(int numTrack) {
  const char valor[2] = {static_cast<char>('0' + numTrack), '\0'};
  WritePrivateProfileString(SECCION_INI, "Music", "1", ARCHIVO_INI);
  WritePrivateProfileString(SECCION_INI, "Track", valor, ARCHIVO_INI);
}

void GuardarMusicaApagada() { WritePrivateProfileString(SECCION_INI, "Music", "0", ARCHIVO_INI); }
