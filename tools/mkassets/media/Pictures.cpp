// write_pictures: Image/1.bmp ... Image/15.bmp.

#include "Media.h"

#include "Bmp8Writer.h"
#include "MediaFiles.h"
#include "PictureDetail.h"
#include "PictureRenderer.h"
#include "Quantizer.h"
#include "TwoWorkers.h"

namespace mkassets {

namespace {

// Nothing is written to disk until rendering and quantising have both succeeded, so a failure in
// either leaves an existing BMP as it was.
bool write_picture(const std::string& assets_dir, const std::string& folder, int number,
                   std::string* error)
{
    // The canvas and bitmap are local to the call, so jobs share no pixel data.
    CairoCanvas canvas(PICTURE_WIDTH, PICTURE_HEIGHT);
    if (!render_picture(assets_dir, number, canvas, error))
        return false;
    IndexedBitmap bitmap;
    if (!quantize_picture(canvas.rgba(), PICTURE_WIDTH, PICTURE_HEIGHT, &bitmap, error))
        return false;
    return write_whole_file(folder + "/" + std::to_string(number) + ".bmp", encode_bmp8(bitmap), error);
}

}  // namespace

bool write_pictures(const std::string& assets_dir, const std::string& game_dir, std::string* error)
{
    const std::string folder = game_dir + "/Image";
    if (!make_folder(folder, error))
        return false;
    // Jobs count from 0 and pictures from 1: job 0 reads 1.svg and writes 1.bmp, job 14 handles
    // number 15.
    return run_on_two_workers(
        PICTURE_COUNT, [&](int job, std::string* e) { return write_picture(assets_dir, folder, job + 1, e); }, error);
}

}  // namespace mkassets
