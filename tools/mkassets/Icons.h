#pragma once
// The symbols of the wordless buttons, drawn as paths in one stroke weight so that they read as one
// set. Each fits a square of `size` pixels centred on (cx, cy).

#include "Canvas.h"

namespace mkassets::ui {

enum class Icon {
  Question, Bulb, Note, Trophy, Flag, Eye, Exit, Trash, Fit, NaturalSize, Printer, Check, Cross, Minus,
  Info, Pencil, Replay, Globe, Speaker, Wave, Piece, Pieces, Box, ArrowUp, ArrowDown, Grip, Tiles, Folder, Disk,
  Speech, PictureAdd, Undo, Redo, Edges, Spread, Film,
};

void draw_icon(const Canvas& c, Icon icon, double cx, double cy, double size, Colour colour);

}  // namespace mkassets::ui
