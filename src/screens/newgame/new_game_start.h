#pragma once
// What the title strip's new-game button starts. A game left unfinished and changed is asked about
// first (the message window); the game in progress is then put aside while the new-game window is
// open, and comes back as it was when the player cancels there. Velmora.ini's "KeepGame" = 0 keeps
// the older way instead: the game is discarded at once, without a question, whatever the player
// does in the window.

// The setting; true unless "KeepGame" is 0.
bool NuevoJuegoGuardaPartida();
// The button's action: the question when it applies, then the new-game window.
void PedirNuevoJuego();
// The question's answer: yes keeps the game for the next start (the resume file) and opens the window.
void ContestarNuevoJuego(bool si);
