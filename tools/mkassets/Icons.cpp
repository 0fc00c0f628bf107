/*
 * Draws each symbol as cairo paths in a unit square; draw_icon moves and scales that square to the
 * wanted place and size, so coordinates, radii and line widths here are all fractions of the
 * icon's side. A stroke or fill clears the current path, and each case finishes its last path with
 * one, so nothing is carried into the next icon. Lines of equal width are often gathered into one
 * path and stroked together. The colour is set once, in draw_icon, and the cases only use it.
 */
#include "Icons.h"

#include <cmath>

namespace mkassets::ui {

namespace {

// Units: the icon square is 0..1 on both axes.
constexpr double STROKE = 0.09;

void stroke(cairo_t* cr, double width = STROKE) {
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A jigsaw piece with tabs on the top and right and blanks on the bottom and left.
void piece_path(cairo_t* cr, double x, double y, double s) {
  // x, y and s describe the square body; the tabs reach 1.6 t, or 0.288 s, beyond it at the top
  // and right, and the caller must leave room for that.
  const double t = s * 0.18;  // tab radius
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + s * 0.5 - t, y);
  // The centre lies 0.6 t outside the edge, and sin(0.8 pi) is about 0.59, so the arc starts and
  // ends almost on the edge. The neck is then about 1.6 t wide against a head of 2 t, which gives
  // the jigsaw shape.
  cairo_arc(cr, x + s * 0.5, y - t * 0.6, t, M_PI * 0.8, M_PI * 2.2);
  cairo_line_to(cr, x + s, y);
  cairo_line_to(cr, x + s, y + s * 0.5 - t);
  cairo_arc(cr, x + s + t * 0.6, y + s * 0.5, t, M_PI * 1.3, M_PI * 2.7);
  cairo_line_to(cr, x + s, y + s);
  cairo_line_to(cr, x + s * 0.5 + t, y + s);
  // The blanks reuse the tab's circle with its centre inside the body. cairo_arc_negative runs the
  // other way round, so the curve bites into the piece; cairo_arc would follow the short arc near
  // the edge instead.
  cairo_arc_negative(cr, x + s * 0.5, y + s - t * 0.6, t, M_PI * 0.2, M_PI * 0.8 - 2 * M_PI);
  cairo_line_to(cr, x, y + s);
  cairo_line_to(cr, x, y + s * 0.5 + t);
  cairo_arc_negative(cr, x + t * 0.6, y + s * 0.5, t, M_PI * 0.7, M_PI * -0.7);
  cairo_close_path(cr);
}

// A speech bubble with rounded corners and its tail below, near the left or the right edge.
void bubble_path(cairo_t* cr, double x, double y, double w, double h, bool tail_left) {
  // The corner radius is fixed, so a bubble must be more than 0.16 wide and high.
  const double r = 0.08;
  // Without a new sub-path the first arc would be joined by a line to wherever the pen last stood.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  // The outline runs clockwise, so the tail's right foot comes first. With x 0.06 and w 0.56 on
  // the left, the feet are at 0.27 and 0.18 and the tip at 0.16, 0.14 below the bubble.
  const double tail = tail_left ? x + w * 0.22 : x + w * 0.62;
  cairo_line_to(cr, tail + w * 0.16, y + h);
  cairo_line_to(cr, tail_left ? tail - w * 0.04 : tail + w * 0.2, y + h + 0.14);
  cairo_line_to(cr, tail, y + h);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, M_PI * 1.5);
  cairo_close_path(cr);
}

void draw(cairo_t* cr, Icon icon) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (icon) {
    case Icon::Question:
      // The curve goes on from the end of the arc, which cairo keeps as the current point, so the
      // hook and stem are one line.
      cairo_arc(cr, 0.5, 0.36, 0.2, M_PI * 1.05, M_PI * 2.35);
      cairo_curve_to(cr, 0.56, 0.58, 0.5, 0.6, 0.5, 0.7);
      stroke(cr, 0.12);
      cairo_arc(cr, 0.5, 0.88, 0.075, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case Icon::Bulb:
      cairo_arc(cr, 0.5, 0.38, 0.25, M_PI * 0.78, M_PI * 2.22);
      cairo_line_to(cr, 0.62, 0.72);
      cairo_line_to(cr, 0.38, 0.72);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, 0.39, 0.76, 0.22, 0.06);
      cairo_rectangle(cr, 0.41, 0.85, 0.18, 0.06);
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i) {  // rays
        // Angles from pi to 2 pi in quarter-pi steps spread the rays over the upper half only,
        // from the left round to the right; they start at 0.36, clear of the glass's 0.25.
        const double a = M_PI * (1.0 + i * 0.25);
        cairo_move_to(cr, 0.5 + std::cos(a) * 0.36, 0.38 + std::sin(a) * 0.36);
        cairo_line_to(cr, 0.5 + std::cos(a) * 0.46, 0.38 + std::sin(a) * 0.46);
      }
      stroke(cr, 0.06);
      break;
    case Icon::Note:
      cairo_arc(cr, 0.3, 0.78, 0.13, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_arc(cr, 0.72, 0.68, 0.13, 0, 2 * M_PI);
      cairo_fill(cr);
      polyline(cr, {{0.42, 0.78}, {0.42, 0.2}, {0.84, 0.1}, {0.84, 0.68}});
      stroke(cr, 0.08);
      polygon(cr, {{0.42, 0.2}, {0.84, 0.1}, {0.84, 0.24}, {0.42, 0.34}});
      cairo_fill(cr);
      break;
    case Icon::Trophy:
      cairo_move_to(cr, 0.27, 0.14);
      cairo_line_to(cr, 0.73, 0.14);
      cairo_curve_to(cr, 0.73, 0.48, 0.62, 0.58, 0.5, 0.6);
      cairo_curve_to(cr, 0.38, 0.58, 0.27, 0.48, 0.27, 0.14);
      cairo_fill(cr);
      cairo_arc(cr, 0.27, 0.3, 0.12, M_PI * 0.5, M_PI * 1.5);
      // Keeps the two handles apart; without it cairo would draw a line across the cup from one
      // arc to the next.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, 0.73, 0.3, 0.12, M_PI * 0.5, M_PI * -0.5);
      stroke(cr, 0.06);
      cairo_rectangle(cr, 0.45, 0.58, 0.1, 0.16);
      cairo_rectangle(cr, 0.3, 0.74, 0.4, 0.12);
      cairo_fill(cr);
      break;
    case Icon::Flag:
      polyline(cr, {{0.25, 0.9}, {0.25, 0.1}});
      stroke(cr, 0.08);
      cairo_move_to(cr, 0.27, 0.12);
      cairo_curve_to(cr, 0.45, 0.04, 0.6, 0.22, 0.82, 0.14);
      cairo_line_to(cr, 0.82, 0.52);
      cairo_curve_to(cr, 0.6, 0.6, 0.45, 0.42, 0.27, 0.5);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Eye:
      cairo_move_to(cr, 0.06, 0.5);
      cairo_curve_to(cr, 0.3, 0.16, 0.7, 0.16, 0.94, 0.5);
      cairo_curve_to(cr, 0.7, 0.84, 0.3, 0.84, 0.06, 0.5);
      cairo_close_path(cr);
      stroke(cr, 0.08);
      cairo_arc(cr, 0.5, 0.5, 0.16, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case Icon::Exit:
      polyline(cr, {{0.52, 0.14}, {0.2, 0.14}, {0.2, 0.86}, {0.52, 0.86}});
      stroke(cr);
      polyline(cr, {{0.38, 0.5}, {0.86, 0.5}});
      stroke(cr);
      polyline(cr, {{0.68, 0.32}, {0.86, 0.5}, {0.68, 0.68}});
      stroke(cr);
      break;
    case Icon::Trash:
      polyline(cr, {{0.16, 0.24}, {0.84, 0.24}});
      stroke(cr);
      polyline(cr, {{0.4, 0.22}, {0.42, 0.12}, {0.58, 0.12}, {0.6, 0.22}});
      stroke(cr, 0.06);
      polyline(cr, {{0.24, 0.32}, {0.3, 0.9}, {0.7, 0.9}, {0.76, 0.32}});
      stroke(cr);
      for (double x : {0.41, 0.59}) {
        polyline(cr, {{x, 0.42}, {x, 0.78}});
      }
      stroke(cr, 0.06);
      break;
    case Icon::Fit:
      cairo_rectangle(cr, 0.3, 0.3, 0.4, 0.4);
      stroke(cr, 0.06);
      for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side and bit 1 the top or bottom. For i = 0 the arrow runs from
        // 0.26, 0.26 to the corner 0.1, 0.1, with arms back to 0.26 along each axis.
        const double sx = (i & 1) ? 1 : -1, sy = (i & 2) ? 1 : -1;
        const double x = 0.5 + sx * 0.4, y = 0.5 + sy * 0.4;
        polyline(cr, {{0.5 + sx * 0.24, 0.5 + sy * 0.24}, {x, y}});
        polyline(cr, {{x - sx * 0.16, y}, {x, y}, {x, y - sy * 0.16}});
      }
      stroke(cr, 0.08);
      break;
    case Icon::NaturalSize:
      cairo_rectangle(cr, 0.1, 0.18, 0.8, 0.64);
      stroke(cr, 0.06);
      // Two figure ones with the dots of a colon between them read as 1:1.
      polyline(cr, {{0.24, 0.34}, {0.32, 0.3}, {0.32, 0.7}});
      polyline(cr, {{0.68, 0.34}, {0.76, 0.3}, {0.76, 0.7}});
      stroke(cr, 0.08);
      cairo_arc(cr, 0.5, 0.42, 0.045, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_arc(cr, 0.5, 0.6, 0.045, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case Icon::Printer:
      cairo_rectangle(cr, 0.3, 0.1, 0.4, 0.26);
      stroke(cr, 0.06);
      polyline(cr, {{0.3, 0.7}, {0.12, 0.7}, {0.12, 0.36}, {0.88, 0.36}, {0.88, 0.7}, {0.7, 0.7}});
      stroke(cr, 0.07);
      cairo_rectangle(cr, 0.3, 0.56, 0.4, 0.34);
      stroke(cr, 0.06);
      polyline(cr, {{0.38, 0.68}, {0.62, 0.68}});
      polyline(cr, {{0.38, 0.78}, {0.56, 0.78}});
      stroke(cr, 0.04);
      cairo_arc(cr, 0.76, 0.46, 0.04, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case Icon::Check:
      polyline(cr, {{0.14, 0.52}, {0.4, 0.78}, {0.88, 0.22}});
      stroke(cr, 0.14);
      break;
    case Icon::Cross:
      polyline(cr, {{0.2, 0.2}, {0.8, 0.8}});
      polyline(cr, {{0.8, 0.2}, {0.2, 0.8}});
      stroke(cr, 0.14);
      break;
    case Icon::Minus:
      polyline(cr, {{0.2, 0.72}, {0.8, 0.72}});
      stroke(cr, 0.14);
      break;
    case Icon::Info:
      cairo_arc(cr, 0.5, 0.2, 0.09, 0, 2 * M_PI);
      cairo_fill(cr);
      polygon(cr, {{0.36, 0.4}, {0.56, 0.4}, {0.56, 0.8}, {0.64, 0.8}, {0.64, 0.9}, {0.36, 0.9}, {0.36, 0.8},
                   {0.44, 0.8}, {0.44, 0.5}, {0.36, 0.5}});
      cairo_fill(cr);
      break;
    case Icon::Pencil:
      polygon(cr, {{0.14, 0.86}, {0.2, 0.64}, {0.66, 0.18}, {0.82, 0.34}, {0.36, 0.8}});
      cairo_fill(cr);
      break;
    case Icon::Replay:
      // The sweep of 1.6 pi leaves a gap at the top. The arrowhead sits where the arc starts, at
      // the upper right.
      cairo_arc(cr, 0.5, 0.52, 0.3, M_PI * 1.7, M_PI * 3.3);
      stroke(cr, 0.1);
      polygon(cr, {{0.86, 0.12}, {0.84, 0.4}, {0.58, 0.32}});
      cairo_fill(cr);
      break;
    case Icon::Globe:
      cairo_arc(cr, 0.5, 0.5, 0.38, 0, 2 * M_PI);
      stroke(cr, 0.07);
      cairo_save(cr);
      // The stretched axes are in force only while the ellipse is built. The path outlives the
      // restore, so the stroke after it has an even width; stroked before it, the line would be
      // thin at the sides and thick at the poles.
      cairo_translate(cr, 0.5, 0.5);
      cairo_scale(cr, 0.16, 0.38);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      stroke(cr, 0.05);
      polyline(cr, {{0.12, 0.5}, {0.88, 0.5}});
      polyline(cr, {{0.2, 0.3}, {0.8, 0.3}});
      polyline(cr, {{0.2, 0.7}, {0.8, 0.7}});
      stroke(cr, 0.05);
      break;
    case Icon::Speaker:
      polygon(cr, {{0.1, 0.38}, {0.28, 0.38}, {0.5, 0.16}, {0.5, 0.84}, {0.28, 0.62}, {0.1, 0.62}});
      cairo_fill(cr);
      cairo_arc(cr, 0.5, 0.5, 0.18, -M_PI / 3, M_PI / 3);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.5, 0.5, 0.33, -M_PI / 3, M_PI / 3);
      stroke(cr, 0.07);
      break;
    case Icon::Wave:
      cairo_move_to(cr, 0.06, 0.5);
      for (int i = 1; i <= 40; ++i) {
        const double x = 0.06 + 0.88 * i / 40;
        // The envelope is 0 at both ends and 1 at i = 20, so the wave swells and dies away on the
        // centre line. The inner sine repeats every 10 steps, giving four periods in 40.
        const double env = std::sin(M_PI * i / 40);
        cairo_line_to(cr, x, 0.5 - 0.34 * env * std::sin(i * M_PI / 5));
      }
      stroke(cr, 0.07);
      break;
    case Icon::Piece:
      piece_path(cr, 0.14, 0.26, 0.6);
      cairo_fill(cr);
      break;
    case Icon::Pieces:
      piece_path(cr, 0.08, 0.2, 0.4);
      cairo_fill(cr);
      piece_path(cr, 0.5, 0.5, 0.34);
      cairo_fill(cr);
      break;
    case Icon::Box:
      polyline(cr, {{0.12, 0.36}, {0.12, 0.86}, {0.88, 0.86}, {0.88, 0.36}});
      stroke(cr, 0.08);
      polyline(cr, {{0.12, 0.36}, {0.3, 0.16}});
      polyline(cr, {{0.88, 0.36}, {0.7, 0.16}});
      stroke(cr, 0.06);
      break;
    case Icon::ArrowUp:
      polygon(cr, {{0.5, 0.2}, {0.86, 0.72}, {0.14, 0.72}});
      cairo_fill(cr);
      break;
    case Icon::ArrowDown:
      polygon(cr, {{0.5, 0.8}, {0.86, 0.28}, {0.14, 0.28}});
      cairo_fill(cr);
      break;
    case Icon::Grip:
      for (int i = 0; i < 5; ++i) {
        const double y = 0.22 + i * 0.14;
        polyline(cr, {{0.2, y}, {0.8, y}});
      }
      stroke(cr, 0.06);
      break;
    case Icon::Folder:
      // An open folder with a piece showing: a saved puzzle taken out.
      polyline(cr, {{0.1, 0.84}, {0.1, 0.22}, {0.38, 0.22}, {0.46, 0.32}, {0.8, 0.32}, {0.8, 0.46}});
      stroke(cr, 0.07);
      polygon(cr, {{0.1, 0.84}, {0.26, 0.46}, {0.94, 0.46}, {0.78, 0.84}});
      stroke(cr, 0.07);
      piece_path(cr, 0.42, 0.58, 0.18);
      cairo_fill(cr);
      break;
    case Icon::Disk:
      // A diskette: the shutter at the top, the label below.
      polygon(cr, {{0.14, 0.14}, {0.74, 0.14}, {0.86, 0.26}, {0.86, 0.86}, {0.14, 0.86}});
      stroke(cr, 0.07);
      cairo_rectangle(cr, 0.3, 0.14, 0.36, 0.22);
      cairo_fill(cr);
      cairo_rectangle(cr, 0.26, 0.52, 0.48, 0.34);
      stroke(cr, 0.06);
      break;
    case Icon::PictureAdd:
      // A framed landscape with a plus at its corner: a picture of one's own joins the list.
      cairo_rectangle(cr, 0.08, 0.2, 0.66, 0.52);
      stroke(cr, 0.06);
      polygon(cr, {{0.14, 0.66}, {0.32, 0.42}, {0.44, 0.56}, {0.54, 0.46}, {0.68, 0.66}});
      cairo_fill(cr);
      cairo_arc(cr, 0.56, 0.32, 0.06, 0, 2 * M_PI);
      cairo_fill(cr);
      polyline(cr, {{0.8, 0.58}, {0.8, 0.9}});
      polyline(cr, {{0.64, 0.74}, {0.96, 0.74}});
      stroke(cr, 0.09);
      break;
    case Icon::Film:
      // A strip of film with its sprocket holes and a play mark: a clip, not a picture.
      cairo_rectangle(cr, 0.14, 0.1, 0.72, 0.8);
      stroke(cr, 0.06);
      for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 0.2, 0.16 + i * 0.19, 0.08, 0.1);
        cairo_rectangle(cr, 0.72, 0.16 + i * 0.19, 0.08, 0.1);
      }
      cairo_move_to(cr, 0.42, 0.34);
      cairo_line_to(cr, 0.62, 0.5);
      cairo_line_to(cr, 0.42, 0.66);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Tiles:
      // A swatch of the table's tiling: a framed checkerboard reads as a pattern, not as a grid.
      cairo_rectangle(cr, 0.12, 0.12, 0.76, 0.76);
      stroke(cr, 0.06);
      // Four cells of 0.19 fill the 0.76 frame exactly. Cells whose column and row add up to an
      // even number are painted: 0 and 5 are, 1 is not.
      for (int i = 0; i < 16; ++i)
        if ((i % 4 + i / 4) % 2 == 0) cairo_rectangle(cr, 0.12 + (i % 4) * 0.19, 0.12 + (i / 4) * 0.19, 0.19, 0.19);
      cairo_fill(cr);
      break;
    case Icon::Speech:
      // Two voices, one answering the other: the languages the game speaks.
      bubble_path(cr, 0.06, 0.08, 0.56, 0.38, true);
      stroke(cr, 0.07);
      polyline(cr, {{0.18, 0.22}, {0.5, 0.22}});
      polyline(cr, {{0.18, 0.33}, {0.4, 0.33}});
      stroke(cr, 0.06);
      bubble_path(cr, 0.36, 0.42, 0.58, 0.36, false);
      cairo_fill(cr);
      break;
    case Icon::Undo:
    case Icon::Redo: {
      // A hooked arrow turning back (undo) or, mirrored, going on again (redo).
      cairo_save(cr);
      if (icon == Icon::Redo) {
        // Maps x to 1 - x, so the tip at 0.1 moves to 0.9 and one set of coordinates serves both
        // icons.
        cairo_translate(cr, 1, 0);
        cairo_scale(cr, -1, 1);
      }
      cairo_move_to(cr, 0.3, 0.4);
      cairo_line_to(cr, 0.6, 0.4);
      cairo_arc(cr, 0.6, 0.6, 0.2, -M_PI / 2, M_PI / 2);
      cairo_line_to(cr, 0.4, 0.8);
      stroke(cr, 0.1);
      polygon(cr, {{0.1, 0.4}, {0.34, 0.2}, {0.34, 0.6}});
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    }
    case Icon::Edges:
      // The frame of a puzzle in small squares, gathered over an open tray.
      for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 0.14 + k * 0.19, 0.1, 0.14, 0.14);
        if (k == 0 || k == 3) cairo_rectangle(cr, 0.14 + k * 0.19, 0.29, 0.14, 0.14);
      }
      cairo_fill(cr);
      polyline(cr, {{0.12, 0.56}, {0.12, 0.88}, {0.88, 0.88}, {0.88, 0.56}});
      stroke(cr, 0.08);
      break;
    case Icon::Spread:
      // A heap opened out: pieces apart from one another, in rows.
      for (int k = 0; k < 4; ++k) {
        // Columns and rows are 0.44 and 0.42 apart, while a piece with its tab takes about 0.33,
        // so the pieces stay clear of one another.
        piece_path(cr, 0.12 + (k % 2) * 0.44, 0.18 + (k / 2) * 0.42, 0.26);
        cairo_fill(cr);
      }
      break;
  }
}

}  // namespace

// cx and cy are the centre of the icon. The path must be empty on entry, since cairo_save does not
// set it aside and leftovers would be drawn too. The size must be above 0: a zero scale puts the
// context into an error state that it does not leave.
void draw_icon(const Canvas& c, Icon icon, double cx, double cy, double size, Colour colour) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  cairo_scale(cr, size, size);
  c.set_source(colour);
  draw(cr, icon);
  cairo_restore(cr);
}

}  // namespace mkassets::ui
