#pragma once
// The closing screens' part of the automation dump: "honour", the ten rows of Records.zrr as a new
// run would read them (name and score, best first), and "wallpaper": "file", the Windows-style path of
// Velmora.bmp when it exists (else null), and "set", the wallpaper the desktop was last given ("" for
// none).

// Registers the provider with the automation dump; start-up calls it once.
void InstalarDumpCierre();
