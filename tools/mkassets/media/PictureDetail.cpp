#include "PictureDetail.h"

#include <array>
#include <cstddef>

namespace mkassets {

namespace {

constexpr PaletteColour rgb(uint32_t hex)
{
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex)};
}

// Bands and clusters are placed on each SVG's ground and canopy; colours follow its habitat.
std::array<PictureDetail, PICTURE_COUNT> make_details()
{
    std::array<PictureDetail, PICTURE_COUNT> d;
    // 1 Capybara: marsh bank.
    d[0].grass_behind = {{300, 400, 10, 26, rgb(0x3e5a1a), rgb(0x9ab84a), 1500}};
    d[0].grass_front = {{400, 490, 14, 34, rgb(0x3a4a18), rgb(0x8aa840), 900}};
    // 2 Lion: dry savanna grass.
    d[1].grass_behind = {{240, 400, 8, 24, rgb(0x8a6020), rgb(0xf0c870), 2500}};
    d[1].grass_front = {{395, 490, 20, 50, rgb(0x7a5018), rgb(0xf4d080), 1200}};
    // 3 Jaguar: rainforest canopy and ferns.
    d[2].leaves_behind = {{0, -30, 640, 170, 12, rgb(0x1e4a1a), rgb(0x8ac050), 700},
                          {-60, 340, 200, 120, 14, rgb(0x1a3e16), rgb(0x6aa040), 220},
                          {520, 330, 180, 130, 14, rgb(0x1a3e16), rgb(0x6aa040), 220}};
    d[2].grass_front = {{400, 490, 20, 50, rgb(0x1e4a1a), rgb(0x6aa040), 900}};
    // 4 Wolf: dry stalks through the snow.
    d[3].grass_front = {{370, 490, 10, 30, rgb(0x5a4a30), rgb(0xb8a070), 320}};
    // 5 Squirrel: autumn foliage and fallen leaves.
    d[4].leaves_behind = {{80, -40, 330, 200, 10, rgb(0x8a2a10), rgb(0xf0c040), 650},
                          {380, -20, 300, 200, 10, rgb(0x6a7a20), rgb(0xe8d060), 650},
                          {120, 140, 200, 140, 9, rgb(0x9a5a14), rgb(0xf8e070), 300},
                          {400, 160, 260, 140, 9, rgb(0x7a8a28), rgb(0xf0d050), 320},
                          {-40, 410, 720, 90, 7, rgb(0x8a3010), rgb(0xf0b040), 700}};
    // 6 Kangaroo: spinifex tussocks and the gum trees' crowns.
    d[5].leaves_behind = {{140, 288, 80, 26, 4, rgb(0x7a7a30), rgb(0xd8d080), 160},
                          {470, 306, 100, 30, 4, rgb(0x7a7a30), rgb(0xd8d080), 200},
                          {14, 346, 92, 30, 4, rgb(0x7a7a30), rgb(0xd8d080), 180},
                          {556, 404, 88, 34, 5, rgb(0x7a7a30), rgb(0xd8d080), 180},
                          {30, 112, 140, 60, 6, rgb(0x4a6a3a), rgb(0xa8c080), 260},
                          {8, 166, 56, 32, 5, rgb(0x4a6a3a), rgb(0xa8c080), 80},
                          {546, 136, 94, 70, 6, rgb(0x4a6a3a), rgb(0xa8c080), 200}};
    d[5].grass_behind = {{250, 420, 6, 20, rgb(0x8a8030), rgb(0xd8c870), 1200}};
    d[5].grass_front = {{410, 490, 14, 36, rgb(0x7a7028), rgb(0xe0d080), 500}};
    // 7 Tiger: tall grass and teak canopy.
    d[6].leaves_behind = {{-20, -40, 680, 190, 13, rgb(0x2a5a1e), rgb(0x8ab850), 800}};
    d[6].grass_behind = {{280, 420, 20, 60, rgb(0x6a6a20), rgb(0xc8c060), 2000}};
    d[6].grass_front = {{400, 490, 30, 70, rgb(0x5a5a18), rgb(0xd0c868), 1200}};
    // 8 Pronghorn: prairie grass and sagebrush.
    d[7].leaves_behind = {{20, 262, 80, 34, 5, rgb(0x5a6a50), rgb(0xb0c0a0), 140},
                          {62, 396, 120, 46, 6, rgb(0x5a6a50), rgb(0xb0c0a0), 200},
                          {560, 282, 80, 36, 5, rgb(0x5a6a50), rgb(0xb0c0a0), 140},
                          {498, 416, 124, 48, 6, rgb(0x5a6a50), rgb(0xb0c0a0), 200}};
    d[7].grass_behind = {{236, 420, 6, 20, rgb(0x6a6a30), rgb(0xc8c080), 2000}};
    d[7].grass_front = {{400, 490, 14, 34, rgb(0x5a5a28), rgb(0xd0c890), 900}};
    // 9 Giant panda: bamboo leaves and forest floor.
    d[8].leaves_behind = {{-20, -40, 680, 160, 14, rgb(0x2e6a1e), rgb(0x9ad05a), 700},
                          {-20, 170, 180, 170, 13, rgb(0x2e6a1e), rgb(0x8ac050), 260},
                          {480, 150, 180, 190, 13, rgb(0x2e6a1e), rgb(0x8ac050), 260}};
    d[8].grass_front = {{380, 490, 12, 32, rgb(0x2a5a1a), rgb(0x8ac050), 900}};
    // 10 Camel: sparse dry tufts on the sand.
    d[9].grass_behind = {{280, 380, 6, 16, rgb(0x8a7a3a), rgb(0xc8b060), 120}};
    d[9].grass_front = {{420, 490, 8, 22, rgb(0x7a6a30), rgb(0xc0a858), 120}};
    // 11 Anteater: cerrado grass and tree crowns.
    d[10].leaves_behind = {{480, 120, 100, 40, 6, rgb(0x3a5a2a), rgb(0x9ab060), 160},
                           {414, 134, 72, 32, 6, rgb(0x3a5a2a), rgb(0x9ab060), 110},
                           {40, 150, 122, 40, 6, rgb(0x3a5a2a), rgb(0x9ab060), 160}};
    d[10].grass_behind = {{240, 410, 8, 24, rgb(0x7a7a30), rgb(0xd8c878), 2200}};
    d[10].grass_front = {{400, 490, 18, 44, rgb(0x6a6a28), rgb(0xd0c070), 1200}};
    // 12 Rhinoceros: savanna beyond the water hole, trampled mud in front.
    d[11].leaves_behind = {{50, 146, 132, 26, 5, rgb(0x3e5a1e), rgb(0x98b050), 200}};
    d[11].grass_behind = {{226, 330, 6, 18, rgb(0x7a7030), rgb(0xd0c070), 1500}};
    d[11].grass_front = {{395, 490, 14, 30, rgb(0x5a5a20), rgb(0xb0a050), 800}};
    // 13 Monkey: rainforest foliage either side of the waterfall.
    d[12].leaves_behind = {{-40, -40, 470, 230, 13, rgb(0x1a4a22), rgb(0x7ac060), 900},
                           {560, -20, 120, 320, 12, rgb(0x1a4a22), rgb(0x7ac060), 300},
                           {-40, 170, 230, 120, 12, rgb(0x1a4a22), rgb(0x6ab050), 260}};
    // 14 Puma: alpine grass in the cracks of the ledge.
    d[13].grass_behind = {{296, 330, 6, 16, rgb(0x4a5a2a), rgb(0x9aa860), 300}};
    d[13].grass_front = {{400, 490, 10, 28, rgb(0x5a6a2a), rgb(0xa8b060), 300}};
    // 15 Gazelle: green Serengeti grass.
    d[14].leaves_behind = {{380, 168, 136, 30, 5, rgb(0x3a5a1e), rgb(0x98b858), 220}};
    d[14].grass_behind = {{244, 420, 6, 22, rgb(0x5a6a20), rgb(0xc0c070), 2500}};
    d[14].grass_front = {{400, 490, 20, 50, rgb(0x4a5a18), rgb(0xc8c878), 1400}};
    return d;
}

}  // namespace

const PictureDetail& picture_detail(int number)
{
    static const std::array<PictureDetail, PICTURE_COUNT> table = make_details();
    return table[static_cast<size_t>(number - 1)];
}

}  // namespace mkassets
