#pragma once
// Nothing of a game in progress is lost on quitting: a game left unfinished and modified since it was
// last saved is kept in a resume file of the player's data folder (C:\APPDATA\Continuar.vpf, the
// saved-puzzle format, never listed by the file window), written when the player quits or starts a
// new game, and again at most once a minute while the game is modified, so a crash loses at most
// the last minute. The next start offers to continue it; one it cannot restore is kept aside as
// Continuar.vpf.bad and the player is told. While one copy of the game runs, a second copy leaves that
// file alone and keeps its own game among the saved games instead ("Continuar N.vpf").

#include <string>

// The resume file's path.
std::string RutaContinuacion();

// The player quits: keeps the game in progress when it is modified, drops a resume file that no
// longer tells anything the saved files do not (the game is saved as it is, or it was finished).
void GuardarAlSalir();
// The player starts another game: keeps the one in progress when it is modified.
void GuardarAntesDeNuevo();
// The start-up question, once the main screen is up; also starts the once-a-minute copy.
void OfrecerContinuacion();
// The question's answer: yes restores the game, no forgets it.
void ContestarContinuacion(bool si);
