#pragma once
// The interface language kept between runs: key "Idioma" of section "Velmora" of the settings file
// Velmora.ini (a name without a folder: the player's own folder), the index as a decimal number.

constexpr const char* ARCHIVO_INI = "Velmora.ini";
constexpr const char* SECCION_INI = "Velmora";
constexpr const char* CLAVE_IDIOMA = "Idioma";
constexpr int NUM_IDIOMAS = 6;
constexpr int IDIOMA_INGLES = 1;

// The language start-up takes: "Idioma" when it names one of the six; otherwise (no key yet, or a
// value that is not one of them) the language of the player's desktop when the game speaks it, else
// English.
int IdiomaGuardado();
// The language of the player's desktop as an index, or English when the game does not speak it.
int IdiomaDelSistema();
// Writes the index to "Idioma"; false when the settings file cannot be written.
bool GuardarIdioma(int idioma);
