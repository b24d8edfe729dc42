/*
 * Turns a picture upside down in place by swapping rows from both ends inwards; of 5 rows, 0 swaps
 * with 4, 1 with 3, and 2 stays.
 */
#include "engine/render/PixelRows.h"

#include <algorithm>

namespace mk::detail {

void flipRowsInPlace(std::uint8_t* pixels, std::size_t rowBytes, int rows) {
    for (int y = 0; y < rows / 2; ++y) {
        std::uint8_t* a = pixels + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* b = pixels + rowBytes * static_cast<std::size_t>(rows - 1 - y);
        std::swap_ranges(a, a + rowBytes, b);
    }
}

} // namespace mk::detail
