/*
 * Stirs clock and rand() into a state kept between calls, retrying until its fraction lands in 0.4
 * to 0.8999 or ten attempts are spent.
 */
#include "util/random.h"

#include <cmath>
#include <cstdlib>

#include "util/debug.h"
#include "win32/kernel.h"

namespace {
double s_estado = 0.0;
}

double Azar() {
  double fraccion = 0.0;
  int intento = 1;
  for (;; ++intento) {
    SYSTEMTIME hora;
    GetSystemTime(&hora);
    const double t = hora.wSecond / 60.0 + hora.wMilliseconds / 1000.0;
    const int r = rand();
    s_estado = (r / 32768.0 + t + s_estado) * 2.5;
    fraccion = s_estado - std::fmod(std::trunc(s_estado), 65536.0);
    if (intento == 10) break;
    if (fraccion >= 0.4 && fraccion <= 0.8999) break;
  }
  s_estado = fraccion;
  // Stretches the accepted band: 0.65 becomes 0.5. The tenth attempt's fraction is returned
  // unstretched.
  const double resultado = intento == 10 ? fraccion : (fraccion - 0.4) * 2;
  DebugStop(resultado >= 1.0, "Valor errado de Azar");
  return resultado;
}
