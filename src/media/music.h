#pragma once
// The music player: the one CD-audio device of the program, playing the track the player chose in a
// loop (the background window starts the range again on each successful end). NumTrack 0, 1 and 2
// play CD track 1, 2 or 3; 3 plays tracks 4 and 5; 4 plays track 5. Clips and printing pause it and
// resume it afterwards. Every operation does nothing while no device is open, and MCI results are
// not examined: without a disc the game is silent and nothing is shown.

#include "win32/mmsystem.h"

extern MCIDEVICEID IdCdTrack;  // 0 = no device open
extern int NumTrack;           // 0 .. 4

// Closes the device, opens it again, sets tracks-minutes-seconds-frames and plays.
void OpenMusic();
// Plays the current range from its start, with its notice to the background window.
void PlayMusic();
void PauseMusic();
// Goes on from where the pause left the play, to the same end.
void ResumeMusic();
void CloseMusic();
