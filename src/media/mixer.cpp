/*
 * Translates between a mixer fader's raw device units and whole percentages. One handle, Mixer,
 * serves every function here, so AbrirMixer has to come first. A caller then turns a component
 * type into a line id with BuscarIdComponente, that line into a control id with BuscarIdControl,
 * and hands the control id to the two percentage functions. Those ask for the control's
 * description again on each call, so no bounds or step counts are kept between calls.
 */
#include "media/mixer.h"

#include <cmath>
#include <cstdint>

#include "util/debug.h"

namespace {

HMIXER Mixer = nullptr;
bool Abierto = false;  // AbrirMixer came, whether or not the mixer opened

void Comprobar() { DebugStop(!Abierto, "se debe inicializar el mixer primero"); }

// Fills `control` with the bounds, steps and flags behind an id. A control outside the fader class
// also gives false, because the callers treat the value as one unsigned number between two bounds.
bool Describir(DWORD idControl, MIXERCONTROL& control) {
  MIXERLINECONTROLS mlc{};
  mlc.cbStruct = sizeof mlc;
  mlc.dwControlID = idControl;
  mlc.cControls = 1;
  mlc.cbmxctrl = sizeof control;
  mlc.pamxctrl = &control;
  return mixerGetLineControls(Mixer, &mlc, MIXER_GETLINECONTROLSF_ONEBYID | MIXER_OBJECTF_HMIXER) ==
             MMSYSERR_NOERROR &&
         (control.dwControlType & MIXERCONTROL_CT_CLASS_MASK) == MIXERCONTROL_CT_CLASS_FADER;
}

// The result points at `valor`, so `valor` has to outlive the mixer call that uses it.
MIXERCONTROLDETAILS Detalles(const MIXERCONTROL& control, MIXERCONTROLDETAILS_UNSIGNED& valor) {
  MIXERCONTROLDETAILS d{};
  d.cbStruct = sizeof d;
  d.dwControlID = control.dwControlID;
  // One channel makes the mixer treat all channels of the line as one, so a set gives them the
  // same value.
  d.cChannels = 1;
  d.cMultipleItems = (control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? control.cMultipleItems : 0;
  d.cbDetails = sizeof valor;
  d.paDetails = &valor;
  return d;
}

// The value on the fader's steps, within its bounds; fewer than two steps leave it unsnapped.
DWORD AjustarAPasos(const MIXERCONTROL& control, double v) {
  const double minimo = control.Bounds.dwMinimum;
  const double maximo = control.Bounds.dwMaximum;
  if (control.Metrics.cSteps >= 2) {
    // Both bounds are steps themselves, hence the minus one: 0..65535 with 5 steps gives 16383.75
    // apart, and 20000 goes to step 1, stored as 16383.
    const double paso = (maximo - minimo) / (control.Metrics.cSteps - 1);
    v = minimo + std::round((v - minimo) / paso) * paso;
  }
  return static_cast<DWORD>(std::fmin(std::fmax(v, minimo), maximo));
}

}  // namespace

bool AbrirMixer(HWND ventana) {
  // Set before the result is known: after a failed open, later calls fail in the mixer API instead
  // of tripping Comprobar.
  Abierto = true;
  const DWORD flags = ventana ? CALLBACK_WINDOW : CALLBACK_NULL;
  return mixerOpen(&Mixer, 0, reinterpret_cast<DWORD_PTR>(ventana), 0, flags) == MMSYSERR_NOERROR;
}

bool CerrarMixer() {
  Comprobar();
  const bool cerrado = mixerClose(Mixer) == MMSYSERR_NOERROR;
  Mixer = nullptr;
  return cerrado;
}

bool BuscarIdComponente(DWORD tipo, DWORD& idLinea) {
  Comprobar();
  idLinea = 0;
  MIXERLINE linea{};
  linea.cbStruct = sizeof linea;
  linea.dwComponentType = tipo;
  if (mixerGetLineInfo(Mixer, &linea, MIXER_GETLINEINFOF_COMPONENTTYPE | MIXER_OBJECTF_HMIXER) != MMSYSERR_NOERROR)
    return false;
  idLinea = linea.dwLineID;
  return true;
}

bool BuscarIdControl(DWORD idLinea, DWORD tipo, DWORD& idControl) {
  Comprobar();
  MIXERCONTROL control{};
  MIXERLINECONTROLS mlc{};
  mlc.cbStruct = sizeof mlc;
  mlc.dwLineID = idLinea;
  mlc.dwControlType = tipo;
  mlc.cControls = 1;
  mlc.cbmxctrl = sizeof control;
  mlc.pamxctrl = &control;
  if (mixerGetLineControls(Mixer, &mlc, MIXER_GETLINECONTROLSF_ONEBYTYPE | MIXER_OBJECTF_HMIXER) != MMSYSERR_NOERROR)
    return false;
  idControl = control.dwControlID;
  return true;
}

bool BuscarPorcentajeFader(DWORD idControl, int& porcentaje) {
  Comprobar();
  MIXERCONTROL control{};
  if (!Describir(idControl, control)) return false;
  const DWORD minimo = control.Bounds.dwMinimum;
  const DWORD maximo = control.Bounds.dwMaximum;
  // Also keeps the division below from dividing by zero.
  if (minimo >= maximo) {
    porcentaje = 50;
    return true;
  }
  MIXERCONTROLDETAILS_UNSIGNED valor{};
  MIXERCONTROLDETAILS d = Detalles(control, valor);
  if (mixerGetControlDetails(Mixer, &d, MIXER_GETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) != MMSYSERR_NOERROR)
    return false;
  // In 64 bits: a wide range times 100 would not fit in 32.
  const std::uint64_t v = valor.dwValue < minimo ? 0 : valor.dwValue - minimo;
  // Rounds down: 32768 in 0..65535 gives 50, 32767 gives 49.
  porcentaje = static_cast<int>(v * 100 / (maximo - minimo));
  return true;
}

bool CambiarPorcentajeFader(DWORD idControl, int porcentaje) {
  Comprobar();
  if (porcentaje < 0 || porcentaje > 100) return false;
  MIXERCONTROL control{};
  // An empty range fails here, although reading it succeeds with 50.
  if (!Describir(idControl, control) || control.Bounds.dwMinimum >= control.Bounds.dwMaximum) return false;
  // The minimum is added back after scaling: 25 % of 100..300 is 50 + 100 = 150.
  const double v = std::trunc(porcentaje * static_cast<double>(control.Bounds.dwMaximum - control.Bounds.dwMinimum) / 100.0 +
                              control.Bounds.dwMinimum);
  MIXERCONTROLDETAILS_UNSIGNED valor{AjustarAPasos(control, v)};
  MIXERCONTROLDETAILS d = Detalles(control, valor);
  return mixerSetControlDetails(Mixer, &d, MIXER_SETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) == MMSYSERR_NOERROR;
}
