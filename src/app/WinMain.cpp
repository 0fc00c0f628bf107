#include "win32/user.h"

// The main screen is built on this entry; until then the program starts and ends cleanly.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
