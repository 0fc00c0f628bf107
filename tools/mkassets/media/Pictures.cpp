// write_pictures: Image/1.bmp ... Image/15.bmp.

#include "Media.h"

#include "Bmp8Writer.h"
#include "MediaFiles.h"
#include "PictureDetail.h"
#include "PictureRenderer.h"
#include "Quantizer.h"

#include <thread>

namespace mkassets {

namespace {

bool write_picture(const std::string& assets_dir, const std::string& folder, int number,
                   std::string* error)
{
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
    // Two workers, odd and even numbers: each picture is independent and the output does not
    // depend on which worker made it.
    std::string errors[2];
    bool ok[2] = {true, true};
    auto work = [&](int lane) {
        for (int n = 1 + lane; n <= PICTURE_COUNT && ok[lane]; n += 2)
            ok[lane] = write_picture(assets_dir, folder, n, &errors[lane]);
    };
    std::thread second(work, 1);
    work(0);
    second.join();
    for (int lane = 0; lane < 2; ++lane) {
        if (!ok[lane]) {
            *error = errors[lane];
            return false;
        }
    }
    return true;
}

}  // namespace mkassets
