#include "media/music.h"

#include "base/globals.h"

MCIDEVICEID IdCdTrack = 0;
int NumTrack = 0;

namespace {

// Track NumTrack + 2 ends the play where that track begins; from track 4 on the play runs to the end
// of the disc.
constexpr int ULTIMO_CON_FIN = 3;

void Reproducir(bool desdeInicio) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(HwndPrincipal);
  play.dwFrom = MCI_MAKE_TMSF(static_cast<DWORD>(NumTrack + 1), 0, 0, 0);
  play.dwTo = MCI_MAKE_TMSF(static_cast<DWORD>(NumTrack + 2), 0, 0, 0);
  DWORD flags = MCI_NOTIFY;
  // Without MCI_FROM the device ignores dwFrom and goes on from its current position, which is
  // what a resume needs.
  if (desdeInicio) flags |= MCI_FROM;
  if (NumTrack < ULTIMO_CON_FIN) flags |= MCI_TO;
  mciSendCommand(IdCdTrack, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
}

}  // namespace

void OpenMusic() {
  // Releases the device already held before its id is overwritten.
  CloseMusic();
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
  IdCdTrack = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_WAIT,
                             reinterpret_cast<DWORD_PTR>(&open)) == 0
                  ? open.wDeviceID
                  : 0;
  MCI_SET_PARMS set{};
  // Reproducir packs its positions as track, minute, second and frame, so this format has to be
  // set before the first play.
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  mciSendCommand(IdCdTrack, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&set));
  PlayMusic();
}

void PlayMusic() {
  if (IdCdTrack == 0) return;
  mciSendCommand(IdCdTrack, MCI_STOP, MCI_WAIT, 0);
  Reproducir(true);
}

void PauseMusic() {
  if (IdCdTrack == 0) return;
  mciSendCommand(IdCdTrack, MCI_PAUSE, MCI_WAIT, 0);
}

void ResumeMusic() {
  if (IdCdTrack == 0) return;
  Reproducir(false);
}

void CloseMusic() {
  if (IdCdTrack == 0) return;
  mciSendCommand(IdCdTrack, MCI_STOP, MCI_WAIT, 0);
  mciSendCommand(IdCdTrack, MCI_CLOSE, MCI_WAIT, 0);
  IdCdTrack = 0;
}
