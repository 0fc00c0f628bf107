#pragma once
// The clips' part of the automation dump: "video": {"mode", "open", "frame"}, the clip window's
// mode (null without one), whether its clip is open, and the number of the frame on screen.

// Registers the provider with the automation dump; start-up calls it once.
void InstalarDumpVideo();
