#pragma once
// The game's icon for the desktop's menus and launchers: a brass-rimmed enamel tile with a jigsaw
// piece, in the interface's colours, written as PNG files in the hicolor theme's layout.

#include <string>

namespace mkassets::ui {

// Writes DIR/<N>x<N>/apps/<name>.png for every size the menus ask for.
bool write_desktop_icons(const std::string& dir, const std::string& name, std::string* error);

}  // namespace mkassets::ui
