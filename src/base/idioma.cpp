#include "base/idioma.h"

#include <cstdio>

#include "win32/kernel.h"

int IdiomaDelSistema() {
  // In the order of the language index.
  constexpr WORD IDIOMAS[NUM_IDIOMAS] = {LANG_SPANISH, LANG_ENGLISH, LANG_PORTUGUESE,
                                         LANG_ITALIAN, LANG_FRENCH,  LANG_GERMAN};
  const WORD sistema = PRIMARYLANGID(GetUserDefaultUILanguage());
  for (int i = 0; i < NUM_IDIOMAS; ++i)
    if (IDIOMAS[i] == sistema) return i;
  return IDIOMA_INGLES;
}

int IdiomaGuardado() {
  char valor[8] = {};
  GetPrivateProfileString(SECCION_INI, CLAVE_IDIOMA, "", valor, sizeof valor, ARCHIVO_INI);
  // Exactly one digit of the six: "7", "1x" or "-1" were not written by this program.
  if (valor[0] >= '0' && valor[0] < '0' + NUM_IDIOMAS && valor[1] == '\0') return valor[0] - '0';
  return IdiomaDelSistema();
}

bool GuardarIdioma(int idioma) {
  char valor[16];
  std::snprintf(valor, sizeof valor, "%d", idioma);
  return WritePrivateProfileString(SECCION_INI, CLAVE_IDIOMA, valor, ARCHIVO_INI) != FALSE;
}
