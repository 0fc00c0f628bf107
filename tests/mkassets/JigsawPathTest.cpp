#include "media/JigsawPath.h"

#include <gtest/gtest.h>

using mkassets::jigsaw_edges;

// Borders are flat and every inner edge is a knob on one side and a socket on the other, so the
// pieces of the clips and the help pictures fit together.
TEST(JigsawPath, NeighboursFitAndBordersAreFlat)
{
    constexpr int cols = 6, rows = 4;
    int knobs = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const auto e = jigsaw_edges(col, row, cols, rows, 2024);
            EXPECT_EQ(e[0] == 0, row == 0);
            EXPECT_EQ(e[1] == 0, col == cols - 1);
            EXPECT_EQ(e[2] == 0, row == rows - 1);
            EXPECT_EQ(e[3] == 0, col == 0);
            if (col + 1 < cols) {
                EXPECT_EQ(e[1], -jigsaw_edges(col + 1, row, cols, rows, 2024)[3]) << col << "," << row;
            }
            if (row + 1 < rows) {
                EXPECT_EQ(e[2], -jigsaw_edges(col, row + 1, cols, rows, 2024)[0]) << col << "," << row;
            }
            knobs += (e[1] > 0) + (e[2] > 0);
        }
    }
    // Both directions occur: a fixed pattern would make every piece look alike.
    const int inner = (cols - 1) * rows + cols * (rows - 1);
    EXPECT_GT(knobs, inner / 4);
    EXPECT_LT(knobs, inner * 3 / 4);
}
