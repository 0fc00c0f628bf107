#pragma once
// The music's settings in Velmora.ini (section "Velmora"): "Track", the track the player chose
// (0 .. 4), and "Music", "0" once the player stopped the music with the music window's Cancel. With
// no file or no key the first track plays.

// "Track" as NumTrack: its first character as a digit 0 .. 4, anything else 0.
int LeerNumTrack();
// Starts the music with the remembered track, unless the player stopped it.
void IniciarMusica();
// The player chose track `numTrack`: the music is on, with that track.
void GuardarCancion(int numTrack);
// The player stopped the music.
void GuardarMusicaApagada();
