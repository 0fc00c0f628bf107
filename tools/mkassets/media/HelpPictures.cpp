/*
 * Renders five puzzle pictures once and composes four illustrations from them, each on its own
 * canvas, then saves these as PNG. The scene functions share small helpers for the table, markers,
 * arrows and jigsaw pieces, and place things by fixed coordinates that suit the canvas sizes
 * chosen at the end. Within a scene, order is depth: what is drawn later covers what came before.
 */
#include "HelpPictures.h"

#include "JigsawPath.h"
#include "PictureDetail.h"
#include "PictureRenderer.h"
#include "Rng.h"

#include <cmath>
#include <memory>
#include <vector>

namespace mkassets {

namespace {

// Shared by all pieces, because neighbours work out their common edge separately and fit only if
// both use the same seed.
constexpr unsigned HELP_SEED = 77;

// Leaves a closed path for the caller to fill. Cairo joins the four corner arcs with straight
// sides by itself; r should be at most half the shorter side, or the corners overlap.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // buttons drawn right after a text need this, since showing text leaves a current point
    // behind.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// A numbered marker: the pages explain each number in their own language.
void marker(cairo_t* cr, double x, double y, int n)
{
    // Drops the current point left by the previous marker's text, which the circle would otherwise
    // be joined to by a line.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.85, 0.2, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    const std::string text = std::to_string(n);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked shape of the digit, not its advance box. With x = 100, width 8 and bearing
    // 1, the pen starts at 95 and the ink spans 96 to 104.
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void paint_table(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_pattern_t* wood = cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.20, 0.42, 0.30);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.12, 0.30, 0.20);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    // Releases our reference; the context keeps its own for as long as the pattern is its source.
    cairo_pattern_destroy(wood);
}

// Piece (col, row) of `picture` cut into cols x rows cells of the given size, drawn with its
// cell's top-left corner at (x, y).
void piece(cairo_t* cr, const CairoCanvas& picture, int col, int row, int cols, int rows, double cell_w,
           double cell_h, double x, double y)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The outline is built in the cell's own coordinates. Cairo fixes path points when they are
    // added, so the transforms below move the picture but not the outline.
    jigsaw_piece_path(cr, cell_w, cell_h, jigsaw_edges(col, row, cols, rows, HELP_SEED));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Shifts the whole puzzle so that this cell lands on the origin: column 2 with 70-wide cells
    // moves it 140 to the left. As the full picture is painted through the clip, knobs show the
    // part of the picture that reaches into the neighbouring cell.
    cairo_translate(cr, -col * cell_w, -row * cell_h);
    cairo_scale(cr, cols * cell_w / picture.width(), rows * cell_h / picture.height());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    // Removes the clip and the picture's scale, but the path survives because it is not part of
    // cairo's saved state. The outline below therefore gets its full width of 1, unscaled and not
    // cut in half by the clip.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    // The shaft ends 10 short of the tip, inside the head, which reaches back about 14.4 (16 cos
    // 0.45). Drawn to the tip, its blunt end, 4 wide, would stick out around the point.
    cairo_line_to(cr, x1 - 10 * std::cos(a), y1 - 10 * std::sin(a));
    cairo_set_source_rgb(cr, 1, 0.9, 0.3);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 16 * std::cos(a - 0.45), y1 - 16 * std::sin(a - 0.45));
    cairo_line_to(cr, x1 - 16 * std::cos(a + 0.45), y1 - 16 * std::sin(a + 0.45));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void draw_screen_map(const CairoCanvas& c, const CairoCanvas& picture)
{
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    paint_table(cr, 24, 42, W - 52, H - 78);
    // Title strip with the clock and four buttons.
    cairo_rectangle(cr, 0, 0, W, 42);
    cairo_set_source_rgb(cr, 0.78, 0.7, 0.52);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, W / 2 - 55, 30);
    cairo_show_text(cr, "00:04:27");
    for (int i = 0; i < 4; ++i) {
        rounded_rect(cr, W - 150 + i * 34, 8, 28, 26, 5);
        cairo_set_source_rgb(cr, 0.45, 0.32, 0.18);
        cairo_fill(cr);
    }
    // Tool bar at the left, options bar at the bottom.
    cairo_rectangle(cr, 0, 42, 24, H - 42);
    cairo_set_source_rgb(cr, 0.55, 0.45, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, 24, H - 36, W - 24, 36);
    cairo_set_source_rgb(cr, 0.55, 0.45, 0.3);
    cairo_fill(cr);
    // Box buttons and the information button at the right edge.
    for (int i = 0; i < 6; ++i) {
        rounded_rect(cr, W - 24, H / 2 - 52 + i * 26, 22, 22, 4);
        cairo_set_source_rgb(cr, i < 2 ? 0.9 : 0.6, i < 2 ? 0.7 : 0.55, 0.3);
        cairo_fill(cr);
    }
    rounded_rect(cr, W - 24, 50, 22, 48, 4);
    cairo_set_source_rgb(cr, 0.3, 0.5, 0.85);
    cairo_fill(cr);
    // Some pieces lying on the table, a few already joined.
    constexpr int cols = 6, rows = 4;
    const double cw = 40, ch = 36;
    // This seed scatters the pieces, while HELP_SEED shapes their edges; changing one leaves the
    // other alone.
    Rng rng(5);
    for (int i = 0; i < cols * rows; ++i) {
        const int col = i % cols, row = i / cols;
        double x, y;
        if (row == 0 && col < 3) {
            // Exactly one cell width apart on the same row (x = 60, 100, 140), so the knobs meet
            // their sockets and the three look joined.
            x = 60 + col * cw;
            y = 70;
        } else {
            // On the 480 x 320 canvas this gives x from 40 to 370 and y from 140 to 230. Even with
            // its knobs, a 40 x 36 piece then stays on the table, clear of the joined row and the
            // bars.
            x = rng.uniform(40, W - 110);
            y = rng.uniform(H / 2 - 20, H - 90);
        }
        piece(cr, picture, col, row, cols, rows, cw, ch, x, y);
    }
    // Markers come last so that no piece hides them. Their numbers are what the help pages refer
    // to, so a renumbering has to be made in each language's page too.
    marker(cr, W / 2 - 75, 21, 1);
    marker(cr, 12, H / 2, 2);
    marker(cr, W / 2, H / 2 - 30, 3);
    marker(cr, W / 2, H - 18, 4);
    marker(cr, W - 42, H / 2 - 10, 5);
    marker(cr, W - 42, 74, 6);
}

void draw_pictures(const CairoCanvas& c, const std::vector<std::unique_ptr<CairoCanvas>>& pictures)
{
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.84);
    cairo_paint(cr);
    const double tw = 112, th = 84, gap = 12;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // With five pictures the last starts at 12 + 4 * 124 = 508 and ends at 620, leaving the
        // same gap of 12 at the right of the 632-wide canvas.
        const double x = gap + i * (tw + gap), y = gap;
        cairo_rectangle(cr, x + 3, y + 3, tw, th);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        // Confines the clip and scale to one thumbnail; clips intersect, so without the restore
        // the next picture would be clipped away entirely.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, tw, th);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, tw / pictures[i]->width(), th / pictures[i]->height());
        cairo_set_source_surface(cr, pictures[i]->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void draw_join(const CairoCanvas& c, const CairoCanvas& picture)
{
    cairo_t* cr = c.cr();
    paint_table(cr, 0, 0, c.width(), c.height());
    constexpr int cols = 4, rows = 3;
    const double cw = 70, ch = 62;
    // Left: a piece being carried towards its neighbour; right: the two joined.
    piece(cr, picture, 1, 1, cols, rows, cw, ch, 30, 60);
    piece(cr, picture, 2, 1, cols, rows, cw, ch, 150, 36);
    arrow(cr, 190, 120, 118, 96);
    piece(cr, picture, 1, 1, cols, rows, cw, ch, 290, 60);
    // One cell width to the right and level with its neighbour, so column 1's right edge and
    // column 2's left edge coincide, knob in socket.
    piece(cr, picture, 2, 1, cols, rows, cw, ch, 290 + cw, 60);
}

void draw_box(const CairoCanvas& c, const CairoCanvas& picture)
{
    cairo_t* cr = c.cr();
    paint_table(cr, 0, 0, c.width(), c.height());
    // A box window: title band, close and rename buttons, pieces inside.
    const double bx = 30, by = 24, bw = 250, bh = 150;
    // A black rectangle 2 larger on each side; the title band and the body drawn over it leave it
    // showing as a border.
    cairo_rectangle(cr, bx - 2, by - 2, bw + 4, bh + 4);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_rectangle(cr, bx, by, bw, 26);
    cairo_set_source_rgb(cr, 0.78, 0.7, 0.52);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, bx + 8, by + 18);
    cairo_show_text(cr, "Box1");
    for (int i = 0; i < 2; ++i) {
        rounded_rect(cr, bx + bw - 50 + i * 24, by + 4, 20, 18, 3);
        cairo_set_source_rgb(cr, 0.45, 0.32, 0.18);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, bx, by + 26, bw, bh - 26);
    cairo_set_source_rgb(cr, 0.16, 0.36, 0.26);
    cairo_fill(cr);
    constexpr int cols = 5, rows = 4;
    const double cw = 46, ch = 40;
    // Two bottom corners and a piece of the top row, so each has at least one flat edge, unlike
    // the inner piece (3, 2) outside the box.
    piece(cr, picture, 0, 3, cols, rows, cw, ch, bx + 16, by + 50);
    piece(cr, picture, 4, 3, cols, rows, cw, ch, bx + 90, by + 66);
    piece(cr, picture, 2, 0, cols, rows, cw, ch, bx + 170, by + 46);
    // The column of box buttons, with a piece dropped on the first one.
    for (int i = 0; i < 6; ++i) {
        rounded_rect(cr, c.width() - 40, 20 + i * 28, 26, 24, 4);
        cairo_set_source_rgb(cr, i == 0 ? 0.9 : 0.6, i == 0 ? 0.7 : 0.55, 0.3);
        cairo_fill(cr);
    }
    piece(cr, picture, 3, 2, cols, rows, cw, ch, c.width() - 140, 110);
    // Runs from beside the loose piece to 4 short of the first button, the one lit in the brighter
    // colour.
    arrow(cr, c.width() - 90, 120, c.width() - 44, 36);
}

}  // namespace

bool write_help_pictures(const std::string& assets_dir, const std::string& folder, std::string* error)
{
    // Held by pointer so that the vector can grow without copying or moving a canvas.
    std::vector<std::unique_ptr<CairoCanvas>> pictures;
    for (int n = 1; n <= 5; ++n) {
        pictures.push_back(std::make_unique<CairoCanvas>(PICTURE_WIDTH, PICTURE_HEIGHT));
        if (!render_picture(assets_dir, n, *pictures.back(), error))
            return false;
    }
    // The second canvas follows the layout in draw_pictures: 124 is a thumbnail of 112 plus a gap
    // of 12, and 108 is 84 plus two gaps. Changing either there means changing it here.
    CairoCanvas screen(480, 320), offer(5 * 124 + 12, 108), join(460, 180), box(440, 200);
    // The index is one less than the picture number: the screen map shows picture 2, the joining
    // pieces picture 3 and the box picture 1.
    draw_screen_map(screen, *pictures[1]);
    draw_pictures(offer, pictures);
    draw_join(join, *pictures[2]);
    draw_box(box, *pictures[0]);
    // Saving stops at the first failure, and files written before it stay in the folder.
    return screen.write_png(folder + "/screen.png", error) && offer.write_png(folder + "/pictures.png", error)
        && join.write_png(folder + "/join.png", error) && box.write_png(folder + "/box.png", error);
}

}  // namespace mkassets
