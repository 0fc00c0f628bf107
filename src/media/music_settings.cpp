/*
 * Keeps the music's on/off state and chosen track in a private profile file, and starts the player
 * from them.
 */
#include "media/music_settings.h"

#include "media/music.h"
#include "win32/kernel.h"

namespace {

constexpr const char* SECCION = "Velmora";
constexpr const char* ARCHIVO = "Velmora.INI";
// Five characters and the terminator; longer values are cut.
constexpr int TAM_VALOR = 6;

bool MusicaApagada() {
  char valor[TAM_VALOR] = {};
  GetPrivateProfileString(SECCION, "Music", "1", valor, TAM_VALOR, ARCHIVO);
  // Only the exact text "0" counts as off; "00" or an empty value leaves the music on.
  return valor[0] == '0' && valor[1] == '\0';
}

}  // namespace

int LeerNumTrack() {
  char valor[TAM_VALOR] = {};
  GetPrivateProfileString(SECCION, "Track", "0", valor, TAM_VALOR, ARCHIVO);
  // "3" gives 3 and "42" gives 4; an empty value gives -48, which falls back to 0.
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
  WritePrivateProfileString(SECCION, "Music", "1", ARCHIVO);
  WritePrivateProfileString(SECCION, "Track", valor, ARCHIVO);
}

void GuardarMusicaApagada() { WritePrivateProfileString(SECCION, "Music", "0", ARCHIVO); }
