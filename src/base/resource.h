#pragma once
// Identifiers of the program's resources (string table, WAVE sounds, dialog) and of the pictures of
// the resource archive that the main screen uses. Texts and language-dependent pictures are fetched
// with the language index added to their base.

#include "win32/types.h"

// --- string table (bases)
constexpr UINT IDS_NOMBRE_BOX = 20;        // prompt of the box rename
constexpr UINT IDS_PREVIEW = 120;          // caption of the floating preview
constexpr UINT IDS_ERROR_COLORES = 160;    // start-up: fewer than 16 bits per pixel
constexpr UINT IDS_ERROR_RESOLUCION = 200; // start-up: smaller than 800 x 600
constexpr UINT IDS_ERROR_ARCHIVO = 7300;   // start-up: Velmora.rf missing, unreadable or empty
constexpr UINT IDS_ERROR_IMAGENES = 7310;  // start-up: no picture of Image\ opens
constexpr UINT IDS_ERROR_CLASES = 7320;    // start-up: a window class could not be registered
constexpr UINT IDS_CAJA = 220;             // the boxes' name before their number
// The information pictures' animals: + picture index (0-14) + PASO_IDIOMA_ANIMAL × language.
constexpr UINT IDS_NOMBRE_ANIMAL = 5001;
constexpr UINT IDS_DESCRIPCION_ANIMAL = 6001;
constexpr UINT PASO_IDIOMA_ANIMAL = 100;
constexpr UINT IdTextoAnimal(UINT base, int indice, int idioma) {
  return base + static_cast<UINT>(indice) + PASO_IDIOMA_ANIMAL * static_cast<UINT>(idioma);
}
constexpr UINT IDS_NUEVO_EN_PARTIDA = 7800;  // start a new game in place of the one in progress?
// saved games (message-window texts)
constexpr UINT IDS_CONTINUAR_PARTIDA = 7000;   // start-up: continue the game left unfinished?
constexpr UINT IDS_ABRIR_EN_PARTIDA = 7010;    // open a saved game in place of the one in progress?
constexpr UINT IDS_ARCHIVO_DANADO = 7020;      // a file that is not a saved game we can read
constexpr UINT IDS_ARCHIVO_SIN_IMAGEN = 7030;  // a saved game whose picture is gone
constexpr UINT IDS_NO_GUARDADO = 7040;         // the save failed
constexpr UINT IDS_NADA_QUE_GUARDAR = 7050;    // save without a game
constexpr UINT IDS_CONTINUACION_APARTADA = 7060;  // start-up: the resume file was refused and kept aside

// --- executable resources
constexpr UINT IDD_ERROR = 564;          // the start-up error dialog
constexpr int IDC_ERROR_TEXTO = 1000;    // its static text

// --- archive pictures: main screen
constexpr DWORD bmpMosaicoPuzzle1 = 6000;      // table texture, + texture index
constexpr DWORD bmpBoxUnoVacio = 200;          // box button i while box i is empty: + i
constexpr DWORD bmpBoxUnoLleno = 600;          // ... while it holds pieces: + i
constexpr DWORD bmpPrincipalInformacion = 244;
constexpr DWORD bmpPrincipalVideo = 340;  // the framed clip's tab, below the box buttons

// --- title strip
constexpr DWORD bmpTituloFondo = 122;
constexpr DWORD bmpTituloNuevo = 2060;  // + language
constexpr DWORD bmpTituloAcerca = 129;
constexpr DWORD bmpTituloMinimizar = 119;
constexpr DWORD bmpTituloSalir = 112;

// --- tool bar and tools panel
constexpr DWORD bmpBarraHerMosaico = 104;
constexpr DWORD bmpBarraHerEtiqueta = 2110;  // + language
constexpr DWORD bmpHerramientasMosaico = 120;
constexpr DWORD bmpHerRendirse = 127;
constexpr DWORD bmpHerHint = 117;
constexpr DWORD bmpHerMusica = 124;
constexpr DWORD bmpHerHonor = 113;
// The small help buttons of the tools panel.
constexpr DWORD bmpHerDeshacer = 450;
constexpr DWORD bmpHerRehacer = 451;
constexpr DWORD bmpHerBordes = 452;
constexpr DWORD bmpHerEsparcir = 453;

// --- options bar and options panel
constexpr DWORD bmpBarraOpcMosaico = 105;
constexpr DWORD bmpBarraOpcEtiqueta = 2120;  // + language
constexpr DWORD bmpOpcionesMosaico = 123;
constexpr DWORD bmpOpcAyuda = 115;
constexpr DWORD bmpOpcPreview = 126;
constexpr DWORD bmpOpcSalir = 128;
constexpr DWORD bmpOpcMosaico = 132;  // opens the table-texture chooser
constexpr DWORD bmpOpcAbrir = 300;    // opens a saved game
constexpr DWORD bmpOpcGuardar = 301;  // saves the game in progress
constexpr DWORD bmpOpcIdioma = 400;   // opens the language window

// --- boxes and the floating preview
constexpr DWORD bmpWndBoxsCerrar = 225;
constexpr DWORD bmpWndBoxsMosaicoBarra = 227;
constexpr DWORD bmpWndBoxsCambiarNombre = 228;

// --- pictures several windows share
constexpr DWORD bmpVentanaFondo = 224;    // the new-game and file windows' background
constexpr DWORD bmpVentanaAceptar = 223;  // their OK strip
constexpr DWORD bmpVentanaCancelar = 222;  // their Cancel strip
constexpr DWORD bmpDialogoFondo = 214;    // the music and language windows' background
constexpr DWORD bmpDialogoAceptar = 212;  // their OK strip
constexpr DWORD bmpDialogoCancelar = 213;  // their Cancel strip
constexpr DWORD bmpBorrar = 158;          // delete / clear: a saved game, an own picture, the honour roll
constexpr DWORD bmpMosaicoPantalla = 160;  // the honour roll's and the information window's tile
