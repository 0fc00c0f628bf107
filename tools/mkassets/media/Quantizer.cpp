/*
 * Chooses a palette for the picture, maps each pixel to an index in it, then copies the colours
 * out. The library objects are held in unique_ptrs and destroyed in reverse order: result, image,
 * attributes.
 */
#include "Quantizer.h"

#include <libimagequant.h>

#include <memory>

namespace mkassets {

namespace {

struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

bool quantize_picture(const std::vector<uint8_t>& rgba, int width, int height, IndexedBitmap* out,
                      std::string* error)
{
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 256);
    liq_set_speed(attr.get(), 3);
    // The image refers to the caller's pixels rather than copying them, so rgba must stay
    // unchanged until remapping is done.
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
    liq_result* raw_result = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw_result) != LIQ_OK) {
        *error = "cannot quantise picture";
        return false;
    }
    std::unique_ptr<liq_result, LiqDeleter> result(raw_result);
    liq_set_dithering_level(result.get(), 1.0f);

    out->width = width;
    out->height = height;
    // One byte per pixel, sized beforehand because the remap writes into this buffer.
    out->pixels.assign(static_cast<size_t>(width) * height, 0);
    if (liq_write_remapped_image(result.get(), image.get(), out->pixels.data(), out->pixels.size())
        != LIQ_OK) {
        *error = "cannot remap picture";
        return false;
    }
    // Read the palette after remapping, which may still adjust its colours.
    const liq_palette* palette = liq_get_palette(result.get());
    // With 200 colours, entries 200 to 255 keep this reset value.
    out->palette = {};
    for (unsigned i = 0; i < palette->count && i < out->palette.size(); ++i)
        out->palette[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
    return true;
}

}  // namespace mkassets
