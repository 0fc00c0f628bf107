#pragma once
// The game's own control set: seven self-drawn window classes and the message protocol by which
// screens drive them. Screens only send the messages below (SendMessage) and learn of the player's
// actions only from WM_ZRMESSAGE, sent to the control's parent with the code in wParam and the
// control's handle in lParam.
//
// Messages 1324..1424 belong to the controls: even numbers get a property (result = the value), odd
// numbers set it from lParam (result 1 unless said otherwise). The same number means different
// things in different classes; the name carries the class. Every number of the range a class does
// not know answers 1 and does nothing.

#include "win32/types.h"
#include "win32/user.h"

// Registers CZRCOMMAND, CZRBOXSCOMMAND, CZRCHECK, CZRSLIDE, CZRSROLL, CZRANIM and CZRTXT, in that
// order; false at the first class that fails.
bool InitZrObjects();

// The interface sounds, WAVE images locked in memory by start-up (hover sound 242, click sound 243).
// Null until loaded: nothing plays then.
extern void* SoundArrastre;
extern void* SoundClick;
// Finds, loads and locks both WAVE resources of the program; false when one is missing.
bool CargarSonidosInterfaz();

// The animated-button driver: a parent calls it with every notification of a ten-frame CZRANIM.
void AnimarBoton(HWND control, WPARAM codigo);

// --- the custom range
constexpr UINT ZR_PRIMERO = WM_USER + 300;  // 1324
constexpr UINT ZR_ULTIMO = WM_USER + 400;   // 1424

// The notification, sent to the parent (1324 too, which only controls receive as ZR_GETENABLED).
constexpr UINT WM_ZRMESSAGE = 1324;
// A WM_CHAR for a child, offered first to the parent by the main loop; non-zero = consumed.
constexpr UINT WM_ZRKEYPREVIEW = 1524;

// --- common to all seven classes
constexpr UINT ZR_GETENABLED = 1324;
constexpr UINT ZR_SETENABLED = 1325;
constexpr UINT ZR_GETDC = 1326;
constexpr UINT ZR_SETDC = 1327;

// --- CZRCOMMAND, CZRBOXSCOMMAND
constexpr UINT ZRCOMMAND_GETCUADROINHAB = 1334;
constexpr UINT ZRCOMMAND_SETCUADROINHAB = 1335;

// --- CZRCHECK
constexpr UINT ZRCHECK_GETCUADROINHAB = 1334;
constexpr UINT ZRCHECK_SETCUADROINHAB = 1335;
constexpr UINT ZRCHECK_GETESTADO = 1336;
constexpr UINT ZRCHECK_SETESTADO = 1337;
constexpr UINT ZRCHECK_GETENABLEOPTION = 1338;
constexpr UINT ZRCHECK_SETENABLEOPTION = 1339;

// --- CZRSLIDE
constexpr UINT ZRSLIDE_GETDCFONDO = 1334;
constexpr UINT ZRSLIDE_SETDCFONDO = 1335;
constexpr UINT ZRSLIDE_GETCUADRO = 1336;
constexpr UINT ZRSLIDE_SETCUADRO = 1337;
constexpr UINT ZRSLIDE_GETFILAS = 1338;
constexpr UINT ZRSLIDE_SETFILAS = 1339;
constexpr UINT ZRSLIDE_GETCOLUMNAS = 1340;
constexpr UINT ZRSLIDE_SETCOLUMNAS = 1341;
constexpr UINT ZRSLIDE_GETMAX = 1342;
constexpr UINT ZRSLIDE_SETMAX = 1343;
constexpr UINT ZRSLIDE_GETMIN = 1344;
constexpr UINT ZRSLIDE_SETMIN = 1345;
constexpr UINT ZRSLIDE_GETVALUE = 1346;
constexpr UINT ZRSLIDE_SETVALUE = 1347;
constexpr UINT ZRSLIDE_GETSMALLCHANGE = 1348;
constexpr UINT ZRSLIDE_SETSMALLCHANGE = 1349;
constexpr UINT ZRSLIDE_GETORGRANURA = 1350;
constexpr UINT ZRSLIDE_SETORGRANURA = 1351;
constexpr UINT ZRSLIDE_GETDESTRANURA = 1352;
constexpr UINT ZRSLIDE_SETDESTRANURA = 1353;

// --- CZRSROLL
constexpr UINT ZRSCROLL_GETUPSIZEY = 1334;
constexpr UINT ZRSCROLL_SETUPSIZEY = 1335;
constexpr UINT ZRSCROLL_GETHOTSPOTSIZEY = 1336;
constexpr UINT ZRSCROLL_SETHOTSPOTSIZEY = 1337;
constexpr UINT ZRSCROLL_GETDOWNSIZEY = 1338;
constexpr UINT ZRSCROLL_SETDOWNSIZEY = 1339;
constexpr UINT ZRSCROLL_GETMAX = 1340;
constexpr UINT ZRSCROLL_SETMAX = 1341;
constexpr UINT ZRSCROLL_GETMIN = 1342;
constexpr UINT ZRSCROLL_SETMIN = 1343;
constexpr UINT ZRSCROLL_GETVALUE = 1344;
constexpr UINT ZRSCROLL_SETVALUE = 1345;
constexpr UINT ZRSCROLL_GETSMALLCHANGE = 1346;
constexpr UINT ZRSCROLL_SETSMALLCHANGE = 1347;
constexpr UINT ZRSCROLL_GETPIXELSUNIDAD = 1348;
constexpr UINT ZRSCROLL_SETPIXELSUNIDAD = 1349;
constexpr UINT ZRSCROLL_GETCUADROINHAB = 1350;
constexpr UINT ZRSCROLL_SETCUADROINHAB = 1351;
constexpr UINT ZRSCROLL_GETTIEMPODELAYINI = 1352;
constexpr UINT ZRSCROLL_SETTIEMPODELAYINI = 1353;
constexpr UINT ZRSCROLL_GETPERIODOREPET = 1354;
constexpr UINT ZRSCROLL_SETPERIODOREPET = 1355;

// --- CZRANIM
constexpr UINT ZRANIM_GETDCFONDO = 1334;
constexpr UINT ZRANIM_SETDCFONDO = 1335;
constexpr UINT ZRANIM_GETTIRACOMPLETA = 1336;
constexpr UINT ZRANIM_SETTIRACOMPLETA = 1337;
constexpr UINT ZRANIM_GETCUADRO = 1338;
constexpr UINT ZRANIM_SETCUADRO = 1339;
constexpr UINT ZRANIM_GETFILAS = 1340;
constexpr UINT ZRANIM_SETFILAS = 1341;
constexpr UINT ZRANIM_GETCOLUMNAS = 1342;
constexpr UINT ZRANIM_SETCOLUMNAS = 1343;
constexpr UINT ZRANIM_GETTIMERINTERVAL = 1344;
constexpr UINT ZRANIM_SETTIMERINTERVAL = 1345;
constexpr UINT ZRANIM_GETTIMERENABLED = 1346;
constexpr UINT ZRANIM_SETTIMERENABLED = 1347;
constexpr UINT ZRANIM_GETTAG = 1348;
constexpr UINT ZRANIM_SETTAG = 1349;
constexpr UINT ZRANIM_GETMOUSEINSIDE = 1350;

// --- CZRTXT
constexpr UINT ZRTXT_GETLETRASOMB = 1334;
constexpr UINT ZRTXT_SETLETRASOMB = 1335;
constexpr UINT ZRTXT_GETBACKCOLOR = 1336;
constexpr UINT ZRTXT_SETBACKCOLOR = 1337;
constexpr UINT ZRTXT_GETFORECOLOR = 1338;
constexpr UINT ZRTXT_SETFORECOLOR = 1339;
constexpr UINT ZRTXT_GETDISABLECOLOR = 1340;
constexpr UINT ZRTXT_SETDISABLECOLOR = 1341;
constexpr UINT ZRTXT_GETDELAYSOMBRA = 1342;
constexpr UINT ZRTXT_SETDELAYSOMBRA = 1343;
constexpr UINT ZRTXT_GETFONTSIZE = 1344;
constexpr UINT ZRTXT_SETFONTSIZE = 1345;
constexpr UINT ZRTXT_GETWEIGHTLIGHT = 1346;
constexpr UINT ZRTXT_SETWEIGHTLIGHT = 1347;
constexpr UINT ZRTXT_GETWEIGHTBOLD = 1348;
constexpr UINT ZRTXT_SETWEIGHTBOLD = 1349;
constexpr UINT ZRTXT_GETTEXT = 1350;  // wParam = buffer size, lParam = buffer
constexpr UINT ZRTXT_SETTEXT = 1351;
constexpr UINT ZRTXT_SETFONT = 1352;

// --- notification codes (wParam of WM_ZRMESSAGE)
constexpr WPARAM ZR_MOUSEDOWN = 0;
constexpr WPARAM ZR_MOUSEUP = 1;
constexpr WPARAM ZR_MOUSEIN = 2;
constexpr WPARAM ZR_MOUSEOUT = 3;
constexpr WPARAM ZRCOMMAND_CLICK = 4;
constexpr WPARAM ZRCHECK_CHANGE = 4;
constexpr WPARAM ZRSLIDE_CHANGE = 4;
constexpr WPARAM ZRSCROLL_CHANGE = 4;
constexpr WPARAM ZRANIM_CLICK = 4;
constexpr WPARAM ZRTXT_CLICK = 4;
constexpr WPARAM ZRCHECK_OPTIONCHANGE = 5;
constexpr WPARAM ZRANIM_TIMER = 5;
constexpr WPARAM ZRSCROLL_UPMOUSEIN = 5;
constexpr WPARAM ZRSCROLL_HOTSPOTMOUSEIN = 6;
constexpr WPARAM ZRSCROLL_DOWNMOUSEIN = 7;
constexpr WPARAM ZRSCROLL_UPMOUSEOUT = 8;
constexpr WPARAM ZRSCROLL_HOTSPOTMOUSEOUT = 9;
constexpr WPARAM ZRSCROLL_DOWNMOUSEOUT = 10;
constexpr WPARAM ZRSCROLL_UPMOUSEDOWN = 11;
constexpr WPARAM ZRSCROLL_HOTSPOTMOUSEDOWN = 12;
constexpr WPARAM ZRSCROLL_DOWNMOUSEDOWN = 13;
constexpr WPARAM ZRSCROLL_UPMOUSEUP = 14;
constexpr WPARAM ZRSCROLL_HOTSPOTMOUSEUP = 15;
constexpr WPARAM ZRSCROLL_DOWNMOUSEUP = 16;
