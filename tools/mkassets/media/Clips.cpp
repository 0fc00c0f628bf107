// write_clips: Video/0.avi, 1.avi, 2.avi.

#include "Media.h"

#include "AviEncoder.h"
#include "ClipScenes.h"
#include "MediaFiles.h"
#include "PictureDetail.h"
#include "PictureRenderer.h"

namespace mkassets {

namespace {

// The puzzle picture each clip shows.
constexpr int INTRO_PICTURE = 2;       // the lion
constexpr int COMPLETION_PICTURE = 7;  // the tiger
constexpr int FRAMED_PICTURE = 1;      // the capybara

using DrawFrame = void (*)(const CairoCanvas&, const CairoCanvas&, double);

// Draws the picture once, at its full size, and hands the same canvas to `draw` for each frame.
// Every step that fails returns at once, leaving the message in `error` to the step that failed.
bool write_clip(const std::string& assets_dir, const std::string& folder, const ClipFormat& format,
                int picture_number, DrawFrame draw, std::string* error)
{
    CairoCanvas picture(PICTURE_WIDTH, PICTURE_HEIGHT);
    if (!render_picture(assets_dir, picture_number, picture, error))
        return false;
    AviEncoder encoder;
    if (!encoder.open(folder + "/" + format.file, format.width, format.height, format.fps, error))
        return false;
    CairoCanvas frame(format.width, format.height);
    for (int i = 0; i < format.frames; ++i) {
        // Save and restore stop a transform, clip or source set by `draw` from leaking into the
        // next frame. Pixels are not covered by this: the canvas still holds the previous frame
        // when `draw` starts.
        cairo_save(frame.cr());
        // The cast avoids integer division, which would hold t at whole seconds. At 20 fps and 100
        // frames, t runs from 0 to 4.95.
        draw(frame, picture, static_cast<double>(i) / format.fps);
        cairo_restore(frame.cr());
        if (!encoder.add_frame(frame, error))
            return false;
    }
    return encoder.finish(error);
}

}  // namespace

bool write_clips(const std::string& assets_dir, const std::string& game_dir, std::string* error)
{
    const std::string folder = game_dir + "/Video";
    return make_folder(folder, error)
        && write_clip(assets_dir, folder, INTRO_CLIP, INTRO_PICTURE, draw_intro_frame, error)
        && write_clip(assets_dir, folder, COMPLETION_CLIP, COMPLETION_PICTURE, draw_completion_frame, error)
        && write_clip(assets_dir, folder, FRAMED_CLIP, FRAMED_PICTURE, draw_framed_frame, error);
}

}  // namespace mkassets
