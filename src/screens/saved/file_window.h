#pragma once
// CWNDFILE, the saved-puzzle window: a framed pop-up centred on the screen that lists the saved
// puzzles (AppPath + "folder\*.vpf", both the program folder's and, for an installed copy, the
// player's data folder's) four at a time as pictures of their table (CWNDPREVFILE cells) with the first
// characters of each name underneath, a spin when there are more than four, OK, Cancel, help and
// delete (after a question). In load mode the chosen game replaces the one in progress; in save mode
// the player types a name (or picks a file to take its name) and the game is written under it. It
// can be dragged by its body and the puzzle clock stands still while it is open.

#include "puzzle/guardar.h"
#include "util/file_manager.h"
#include "win32/types.h"

constexpr int NUM_PREV_FILE = 4;
constexpr int ID_PREV_FILE = 300;  // cell i has control id 300 + i
constexpr int TAM_NOMBRE_FILE = 17;  // characters of a label slot
constexpr int MAX_NOMBRE_FILE = 11;  // of which a name fills at most this many

extern HWND HwndFile;
extern bool ModoCargar;  // true load, false save
extern int ArchivoElegido;
extern FileManager ListaArchivos;
extern char NombresArchivos[NUM_PREV_FILE][TAM_NOMBRE_FILE + 1];

// Opens the window in load (true) or save (false) mode, owned by the background window, which stays
// disabled while it is open.
void ShowFile(bool cargar);
// The OK action: the button, Enter in the name box, a double click on a cell.
void AceptarArchivo();
// The delete question's answer.
void BorrarArchivoElegido(bool si);
// Fills the cells and the labels from the list, starting at the first visible file.
void RefrescarVistas();
// An answer to "open a saved game?": yes opens the window in load mode. The game in progress stays
// until a file has been read and checked, so a refused file or Cancel leaves it as it was.
void AbrirPuzzleGuardado(bool si);
// Number of the first file the cells show.
int PrimerArchivoVisible();
// The name box (save mode), or none.
HWND HwndNombreArchivo();

// The main screen's open and save actions (its buttons and Ctrl+O, Ctrl+S). Opening asks first while
// a game is in progress; saving without a game says there is nothing to save.
void OfrecerAbrir();
void OfrecerGuardar();

// The one-sentence notice of a refused file, a string id base.
int TextoRechazo(MotivoRechazo motivo);

// The label of a file name: up to 11 characters, stopping before a '.', the first always taken.
void EtiquetaArchivo(const char* nombre, char* etiqueta);

// Registers CWNDPREVFILE (double clicks, two slots, arrow cursor) and CWNDFILE (saving the bits under
// it, arrow cursor); neither has a background brush.
bool RegistrarFile(HINSTANCE instance);
