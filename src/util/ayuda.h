#pragma once
// The help page of the current language, and the shell's "open" the program's pages and tools go
// through.

// The help page of the current language, AppPath + "Help\<Idioma>\Index.htm".
void RutaAyuda(char* ruta, int tam);
// Asks the shell to open the help page; the result is not examined.
void RunHelp();
// Asks the shell to open `ruta` with the background window as its parent; the result is not
// examined.
void AbrirConShell(const char* ruta);
