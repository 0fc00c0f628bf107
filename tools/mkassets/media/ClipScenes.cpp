/*
 * Paints single frames of three animated scenes, each computed afresh from the time t in seconds,
 * with no state kept between frames. The intro and completion scenes seed their generators with
 * fixed numbers on every call, so a piece, spark or scrap of confetti gets the same random values
 * in each frame and only t moves it. This holds only while the number and order of draws do not
 * depend on t. The helpers supply easing, backdrop, jigsaw pieces and title, and the scenes layer
 * them from back to front.
 */
#include "ClipScenes.h"

#include "JigsawPath.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace mkassets {

namespace {

// Passed to each jigsaw_edges call, so the intro's pieces and the framed clip's cut lines ask for
// the same 4 x 3 cut.
constexpr unsigned PIECE_SEED = 2024;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Runs from 0 to 1 but overshoots on the way, peaking at about 1.07 near t = 0.61, so things swing
// past their target and settle back. It does not clamp: callers pass t within 0 to 1.
double ease_out_back(double t)
{
    const double c = 1.4;
    const double u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// Starts and ends with zero speed: 0.25 gives 0.156 and 0.5 gives 0.5. It clamps its input, so
// callers may pass times before the start or after the end.
double smooth(double t)
{
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

// The picture scaled to cover a w x h rectangle at (x, y), as the current source.
void set_picture_source(cairo_t* cr, const CairoCanvas& picture, double x, double y, double w, double h)
{
    // The changed transform outlives this call, so callers enclose it in a save and restore.
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / picture.width(), h / picture.height());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
}

void paint_backdrop(cairo_t* cr, double w, double h, double t, double r0, double g0, double b0)
{
    // The outer radius is half the diagonal, so the darkest colour lands exactly in the corners:
    // 400 px for a 640 x 480 target.
    cairo_pattern_t* bg = cairo_pattern_create_radial(w / 2, h / 2, 10, w / 2, h / 2, std::hypot(w, h) / 2);
    cairo_pattern_add_color_stop_rgb(bg, 0, r0 * 1.8, g0 * 1.8, b0 * 1.8);
    cairo_pattern_add_color_stop_rgb(bg, 1, r0 * 0.4, g0 * 0.4, b0 * 0.4);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // Slowly turning rays of light.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, t * 0.15);
    const double reach = std::hypot(w, h);
    // Sixteen wedges of pi/16 at steps of pi/8 leave gaps as wide as the rays.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, reach, a, a + M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws one piece with the centre of its cell at (cx, cy), turned by angle. outline runs from 1
// for a loose piece to 0 for a settled one and fades the white line and the shadow, whose offset
// shrinks too, so the piece seems to sink onto the table.
void draw_piece(cairo_t* cr, const CairoCanvas& picture, double pic_w, double pic_h, int col, int row,
                int cols, int rows, double cx, double cy, double angle, double outline)
{
    const double w = pic_w / cols, h = pic_h / rows;
    const PieceEdges edges = jigsaw_edges(col, row, cols, rows, PIECE_SEED);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The path starts at the cell's corner; moving back by half a cell makes the piece turn about
    // its centre.
    cairo_translate(cr, -w / 2, -h / 2);
    // Shadow, then the picture inside the outline, then the outline itself.
    cairo_save(cr);
    cairo_translate(cr, 3 * outline, 4 * outline);
    jigsaw_piece_path(cr, w, h, edges);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35 * outline);
    cairo_fill(cr);
    cairo_restore(cr);
    jigsaw_piece_path(cr, w, h, edges);
    cairo_save(cr);
    // The path is not part of what cairo_restore brings back, so keeping it here lets the stroke
    // below reuse it.
    cairo_clip_preserve(cr);
    // Shifts the whole picture so that this cell's part lies under the outline: with cells 96
    // wide, column 2 shifts it by -192.
    set_picture_source(cr, picture, -col * w, -row * h, pic_w, pic_h);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7 * outline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_title(cairo_t* cr, const char* text, double cx, double baseline, double size, double alpha)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Taking off the bearing centres the visible ink rather than the text origin.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    cairo_move_to(cr, x + 3, baseline + 3);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6 * alpha);
    cairo_fill(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    // Spans one font size above the baseline, so the gold shades run over the height of the
    // letters.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - size, 0, baseline);
    cairo_pattern_add_color_stop_rgba(gold, 0, 1.0, 0.95, 0.7, alpha);
    cairo_pattern_add_color_stop_rgba(gold, 0.5, 0.98, 0.78, 0.25, alpha);
    cairo_pattern_add_color_stop_rgba(gold, 1, 0.75, 0.45, 0.1, alpha);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// Pieces fly in, the seams fade under the whole picture between 3.1 and 3.5 s, a shine crosses it
// until 4.0 s and the title rises until 4.1 s.
void draw_intro_frame(const CairoCanvas& target, const CairoCanvas& picture, double t)
{
    cairo_t* cr = target.cr();
    const double W = target.width(), H = target.height();
    paint_backdrop(cr, W, H, t, 0.10, 0.16, 0.30);

    constexpr int cols = 4, rows = 3;
    const double pic_w = 384, pic_h = 288, left = (W - pic_w) / 2, top = 56;
    const double pw = pic_w / cols, ph = pic_h / rows;
    // The pieces come in one after another, in a shuffled order, from around the screen.
    Rng rng(7);
    int order[cols * rows];
    for (int i = 0; i < cols * rows; ++i)
        order[i] = i;
    // A Fisher-Yates shuffle; the fixed seed gives the same order in each frame.
    for (int i = cols * rows - 1; i > 0; --i)
        std::swap(order[i], order[rng.next() % (i + 1)]);
    const double settled = clamp01((t - 3.1) / 0.4);
    for (int k = 0; k < cols * rows; ++k) {
        const int i = order[k];
        const int col = i % cols, row = i / cols;
        const double angle0 = rng.uniform(-2.5, 2.5);
        const double from = rng.uniform(0, 2 * M_PI);
        // The start lies on an ellipse of 0.75 times the width and height, so the piece's centre
        // begins outside the frame at any angle.
        const double sx = W / 2 + std::cos(from) * W * 0.75, sy = H / 2 + std::sin(from) * H * 0.75;
        // Piece 0 travels from 0.3 to 1.2 s and piece 11 from 2.5 to 3.4 s, just before settled
        // reaches 1.
        const double start = 0.3 + k * 0.2;
        const double p = clamp01((t - start) / 0.9);
        if (p <= 0)
            continue;
        const double e = ease_out_back(p);
        const double tx = left + (col + 0.5) * pw, ty = top + (row + 0.5) * ph;
        // The position uses the overshooting ease, the angle the plain one, so a piece slides past
        // its place but never turns past upright.
        draw_piece(cr, picture, pic_w, pic_h, col, row, cols, rows, sx + (tx - sx) * e, sy + (ty - sy) * e,
                   angle0 * (1 - smooth(p)), 1 - settled);
    }
    // Once the puzzle is whole, the seams close and a soft flash runs across it.
    if (t > 3.1) {
        cairo_save(cr);
        cairo_rectangle(cr, left, top, pic_w, pic_h);
        cairo_clip(cr);
        set_picture_source(cr, picture, left, top, pic_w, pic_h);
        // Fading the uncut picture in over the pieces hides the joints without a jump.
        cairo_paint_with_alpha(cr, settled);
        cairo_restore(cr);
        const double f = clamp01((t - 3.1) / 0.9);
        cairo_save(cr);
        cairo_rectangle(cr, left, top, pic_w, pic_h);
        cairo_clip(cr);
        // The band reaches 60 px to each side of x and its centre travels from 120 px left of the
        // picture to 120 px right of it, so it starts and ends out of sight.
        const double x = left - 120 + f * (pic_w + 240);
        cairo_pattern_t* shine = cairo_pattern_create_linear(x - 60, 0, x + 60, 0);
        cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 0.9, 0.45);
        cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
        cairo_set_source(cr, shine);
        cairo_paint(cr);
        cairo_pattern_destroy(shine);
        cairo_restore(cr);
        cairo_rectangle(cr, left - 3, top - 3, pic_w + 6, pic_h + 6);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgba(cr, 0.95, 0.78, 0.3, settled);
        cairo_stroke(cr);
    }
    const double title = smooth((t - 3.3) / 0.8);
    if (title > 0)
        draw_title(cr, "Velmora Puzzle", W / 2, 420 + 20 * (1 - title), 54, title);
}

// Layers, back to front: backdrop, glowing picture, fireworks, confetti and stars. The later
// layers go on top, so their order matters.
void draw_completion_frame(const CairoCanvas& target, const CairoCanvas& picture, double t)
{
    cairo_t* cr = target.cr();
    const double W = target.width(), H = target.height();
    paint_backdrop(cr, W, H, t * 3, 0.22, 0.10, 0.30);

    // The finished picture grows a little and glows.
    const double grow = 0.55 + 0.08 * smooth(t / 1.2);
    // The height follows the picture's own proportions, whatever the target's.
    const double pw = W * grow, ph = pw * picture.height() / picture.width();
    const double px = (W - pw) / 2, py = (H - ph) / 2;
    cairo_save(cr);
    cairo_rectangle(cr, px - 6, py - 6, pw + 12, ph + 12);
    // The squared sine keeps the glow's alpha between 0.6 and 1.
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.6 + 0.4 * std::sin(t * 8) * std::sin(t * 8));
    cairo_fill(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    cairo_clip(cr);
    set_picture_source(cr, picture, px, py, pw, ph);
    cairo_paint(cr);
    cairo_restore(cr);

    // Fireworks: bursts at fixed places and times, sparks falling under gravity.
    Rng rng(11);
    for (int burst = 0; burst < 6; ++burst) {
        const double bt = 0.2 + burst * 0.5;
        // Alternately left and right of the picture, so the bursts are never hidden by it.
        const double bx = (burst % 2 ? rng.uniform(0.78, 0.92) : rng.uniform(0.08, 0.22)) * W;
        const double by = rng.uniform(0.15, 0.5) * H;
        const double hue = rng.uniform(0, 1);
        const double age = t - bt;
        for (int s = 0; s < 60; ++s) {
            const double a = s * 2 * M_PI / 60 + rng.uniform(-0.05, 0.05);
            const double speed = rng.uniform(70, 150);
            // Comes after both draws on purpose: a burst that has not begun or has burnt out uses
            // up as many random numbers as a live one, so later bursts and the confetti keep their
            // values.
            if (age <= 0 || age > 1.4)
                continue;
            const double x = bx + std::cos(a) * speed * age;
            // y grows downwards, so the added term pulls sparks down: 60 px after one second.
            const double y = by + std::sin(a) * speed * age + 60 * age * age;
            const double fade = 1 - age / 1.4;
            // Three sines about a third of a turn apart make a colour wheel, with each channel
            // between 0.1 and 1.
            const double r = 0.55 + 0.45 * std::sin(hue * 6.28), g = 0.55 + 0.45 * std::sin(hue * 6.28 + 2.1),
                         bl = 0.55 + 0.45 * std::sin(hue * 6.28 + 4.2);
            // A wide faint disc first, then a small bright one over it, gives the spark its halo.
            cairo_arc(cr, x, y, 6 * fade + 1, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, r, g, bl, 0.25 * fade);
            cairo_fill(cr);
            cairo_arc(cr, x, y, 2.5 * fade + 0.8, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, std::min(1.0, r + 0.3), std::min(1.0, g + 0.3), std::min(1.0, bl + 0.3), fade);
            cairo_fill(cr);
        }
    }
    // Confetti falling over everything.
    static const double colours[5][3] = {
        {0.95, 0.3, 0.3}, {0.3, 0.75, 0.95}, {0.98, 0.85, 0.2}, {0.4, 0.9, 0.45}, {0.85, 0.45, 0.95}};
    for (int c = 0; c < 90; ++c) {
        // Each scrap starts up to one frame height above the top edge, so they arrive spread over
        // time.
        const double x0 = rng.uniform(0, W), y0 = rng.uniform(-H, 0), fall = rng.uniform(80, 160);
        const double spin = rng.uniform(2, 7), phase = rng.uniform(0, 6.28);
        const double* col = colours[c % 5];
        const double y = y0 + fall * t;
        if (y < -10 || y > H + 10)
            continue;
        cairo_save(cr);
        cairo_translate(cr, x0 + 12 * std::sin(t * 3 + phase), y);
        cairo_rotate(cr, spin * t + phase);
        // Squeezing the height imitates a scrap tumbling. The added 0.15 keeps the scale above
        // zero, since a zero scale cannot be inverted and would put the cairo context into an
        // error state.
        cairo_scale(cr, 1, std::fabs(std::cos(spin * t * 1.3 + phase)) + 0.15);
        cairo_rectangle(cr, -4, -2.5, 8, 5);
        cairo_set_source_rgb(cr, col[0], col[1], col[2]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Three stars pop up under the picture.
    for (int s = 0; s < 3; ++s) {
        // The stars start at 0.8, 1.05 and 1.3 s and take half a second each; the overshoot
        // briefly swells them to about 21 px.
        const double pop = ease_out_back(clamp01((t - 0.8 - s * 0.25) / 0.5));
        if (pop <= 0)
            continue;
        const double cx = W / 2 + (s - 1) * 56, cy = py + ph + 30 - (s == 1 ? 8 : 0);
        const double r = 20 * pop;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, (1 - pop) * 2);
        // Ten corners 36 degrees apart, alternately on the outer and inner radius and beginning at
        // the top, make a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double rr = (k % 2) ? r * 0.45 : r;
            // With no current point the first call acts as a move, which relies on the path being
            // empty here.
            cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
        }
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 0.82, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.35, 0.05);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Shows the picture filling the target and lays the jigsaw cut over it; the zoom is spread over
// the clip's whole length, so it follows FRAMED_CLIP.
void draw_framed_frame(const CairoCanvas& target, const CairoCanvas& picture, double t)
{
    cairo_t* cr = target.cr();
    const double W = target.width(), H = target.height();
    const double duration = static_cast<double>(FRAMED_CLIP.frames) / FRAMED_CLIP.fps;
    const double p = smooth(t / duration);
    // A slow zoom out across the picture.
    const double zoom = 1.5 - 0.5 * p;
    const double pw = W * zoom, ph = H * zoom;
    cairo_save(cr);
    // The horizontal offset goes from -0.5 W at zoom 1.5, showing the right-hand side, to 0 at
    // zoom 1. It stays between -(pw - W) and 0, so no edge of the picture comes into view.
    set_picture_source(cr, picture, -(pw - W) * (1 - p * 0.5), -(ph - H) * 0.5, pw, ph);
    cairo_paint(cr);
    cairo_restore(cr);
    // The cut lines draw themselves over it, piece by piece.
    constexpr int cols = 4, rows = 3;
    const double cw = W / cols, ch = H / rows;
    for (int i = 0; i < cols * rows; ++i) {
        // Piece i fades in over half a second from 0.15 * i: the last, 11, from 1.65 to 2.15 s.
        const double a = clamp01((t - 0.15 * i) / 0.5);
        if (a <= 0)
            continue;
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * cw, (i / cols) * ch);
        jigsaw_piece_path(cr, cw, ch, jigsaw_edges(i % cols, i / cols, cols, rows, PIECE_SEED));
        cairo_set_line_width(cr, 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75 * a);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Vignette, so the clip melts into its frame.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H / 2, H * 0.35, W / 2, H / 2, W * 0.65);
    // Clear up to 0.35 H from the centre, then darkening towards 0.6 black at 0.65 W.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace mkassets
