#include "media/music_dump.h"

#include <cstdint>
#include <cstdio>

#include "media/music.h"
#include "plat/automation.h"
#include "win32/mmsystem.h"

namespace {

using plat::automation::JsonWriter;

bool Estado(DWORD item, DWORD_PTR& valor) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (mciSendCommand(IdCdTrack, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0) return false;
  valor = status.dwReturn;
  return true;
}

void EscribirCd(JsonWriter& json) {
  json.key("cd");
  json.begin_object();
  DWORD_PTR modo = 0;
  DWORD_PTR posicion = 0;
  // The queries run only with a device id, and both must succeed; a device that does not answer is
  // reported as not open.
  const bool abierto = IdCdTrack != 0 && Estado(MCI_STATUS_MODE, modo) && Estado(MCI_STATUS_POSITION, posicion);
  json.field("open", abierto);
  json.key("mode");
  // Modes other than play and pause, such as seeking, are also written as "stopped".
  if (abierto) json.value(modo == MCI_MODE_PLAY ? "playing" : modo == MCI_MODE_PAUSE ? "paused" : "stopped");
  else json.null();
  // This is the selection 0..4, written even with no device open; the CD track being played is the
  // first part of "position".
  json.field("track", NumTrack);
  json.key("position");
  if (abierto) {
    // Each part is one byte, so the longest text, 255:255:255:255, fills the 16 characters with
    // its terminator.
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u:%02u:%02u:%02u", MCI_TMSF_TRACK(posicion), MCI_TMSF_MINUTE(posicion),
                  MCI_TMSF_SECOND(posicion), MCI_TMSF_FRAME(posicion));
    json.value(texto);
  } else {
    json.null();
  }
  json.end_object();
}

// The volume of a line in percent, read through a handle of its own, or -1 without that line.
int Volumen(HMIXER mixer, DWORD tipo) {
  // Goes from component type to line, from line to its volume control, and from control to value;
  // a failure at any stage ends with -1.
  MIXERLINE linea{};
  linea.cbStruct = sizeof linea;
  linea.dwComponentType = tipo;
  if (mixerGetLineInfo(mixer, &linea, MIXER_GETLINEINFOF_COMPONENTTYPE | MIXER_OBJECTF_HMIXER)) return -1;
  MIXERCONTROL control{};
  MIXERLINECONTROLS mlc{};
  mlc.cbStruct = sizeof mlc;
  mlc.dwLineID = linea.dwLineID;
  mlc.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  mlc.cControls = 1;
  mlc.cbmxctrl = sizeof control;
  mlc.pamxctrl = &control;
  if (mixerGetLineControls(mixer, &mlc, MIXER_GETLINECONTROLSF_ONEBYTYPE | MIXER_OBJECTF_HMIXER)) return -1;
  MIXERCONTROLDETAILS_UNSIGNED valor{};
  MIXERCONTROLDETAILS d{};
  d.cbStruct = sizeof d;
  d.dwControlID = control.dwControlID;
  d.cChannels = 1;
  d.cbDetails = sizeof valor;
  d.paDetails = &valor;
  if (mixerGetControlDetails(mixer, &d, MIXER_GETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER)) return -1;
  const DWORD rango = control.Bounds.dwMaximum - control.Bounds.dwMinimum;
  // Comes before the division, which an empty range would make a division by zero.
  if (control.Bounds.dwMinimum >= control.Bounds.dwMaximum) return 50;
  return static_cast<int>(static_cast<std::uint64_t>(valor.dwValue - control.Bounds.dwMinimum) * 100 / rango);
}

void EscribirVolumen(JsonWriter& json, HMIXER mixer, const char* clave, DWORD tipo) {
  json.key(clave);
  // The -1 of a missing line becomes null, which keeps it apart from a real volume of 0.
  if (const int porcentaje = Volumen(mixer, tipo); porcentaje >= 0) json.value(porcentaje);
  else json.null();
}

void EscribirMixer(JsonWriter& json) {
  HMIXER mixer = nullptr;
  json.key("mixer");
  // Returns before the object is begun, so null is the key's whole value and there is no handle to
  // close.
  if (mixerOpen(&mixer, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    json.null();
    return;
  }
  json.begin_object();
  EscribirVolumen(json, mixer, "master", MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
  EscribirVolumen(json, mixer, "wave", MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  EscribirVolumen(json, mixer, "cd", MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  json.end_object();
  mixerClose(mixer);
}

void EscribirMedios(JsonWriter& json) {
  EscribirCd(json);
  EscribirMixer(json);
}

}  // namespace

void InstalarDumpMusica() { plat::automation::add_dump_provider(EscribirMedios); }
