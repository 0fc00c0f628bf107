#pragma once
// The procedural detail of each puzzle picture: which grass and leaves the renderer adds around the
// hand-drawn layers of its SVG (the "scene" behind the animal, the "animal" in front of it).

#include "Foliage.h"

#include <vector>

namespace mkassets {

constexpr int PICTURE_COUNT = 15;
constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;

struct PictureDetail {
    std::vector<LeafCluster> leaves_behind;   // over the scene, behind the animal
    std::vector<GrassBand> grass_behind;
    std::vector<GrassBand> grass_front;       // over the animal's feet
};

// `number` is the picture's file number, 1 ... PICTURE_COUNT.
const PictureDetail& picture_detail(int number);

}  // namespace mkassets
