/*
 * Paints one picture from back to front on the caller's canvas, alternating SVG layers with
 * generated foliage. Order is what creates depth, since later drawing covers earlier drawing.
 * After the SVG has loaded, a failed layer clears ok, which skips the remaining drawing but still
 * reaches the single release of the handle.
 */
#include "PictureRenderer.h"

#include "PictureDetail.h"

#include <librsvg/rsvg.h>

namespace mkassets {

namespace {

bool render_layer(RsvgHandle* handle, cairo_t* cr, const char* id, const std::string& path,
                  std::string* error)
{
    const RsvgRectangle viewport {0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};
    GError* gerror = nullptr;
    if (rsvg_handle_render_layer(handle, cr, id, &viewport, &gerror))
        return true;
    *error = path + " layer " + id + ": " + (gerror ? gerror->message : "cannot render");
    g_clear_error(&gerror);
    return false;
}

}  // namespace

bool render_picture(const std::string& assets_dir, int number, const CairoCanvas& canvas,
                    std::string* error)
{
    const std::string path = assets_dir + "/animals/" + std::to_string(number) + ".svg";
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        *error = path + ": " + (gerror ? gerror->message : "cannot load");
        g_clear_error(&gerror);
        return false;
    }
    cairo_t* cr = canvas.cr();
    const PictureDetail& detail = picture_detail(number);
    // Each picture has its own seed, so no two meadows look alike.
    const uint64_t seed = static_cast<uint64_t>(number) * 7919;

    // A black ground first, so areas the scene leaves transparent do not depend on what the canvas
    // held.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    bool ok = render_layer(handle, cr, "#scene", path, error);
    for (size_t i = 0; ok && i < detail.leaves_behind.size(); ++i)
        draw_leaves(cr, detail.leaves_behind[i], seed + i);
    // The offsets 100 and 200 keep the seeds of the three lists apart: picture 3 has base 23757,
    // so its leaves start at 23757, grass behind at 23857 and grass in front at 23957.
    for (size_t i = 0; ok && i < detail.grass_behind.size(); ++i)
        draw_grass(cr, PICTURE_WIDTH, detail.grass_behind[i], seed + 100 + i);
    ok = ok && render_layer(handle, cr, "#animal", path, error);
    for (size_t i = 0; ok && i < detail.grass_front.size(); ++i)
        draw_grass(cr, PICTURE_WIDTH, detail.grass_front[i], seed + 200 + i);
    g_object_unref(handle);
    return ok;
}

}  // namespace mkassets
