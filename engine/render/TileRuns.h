#pragma once

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace mk {

// Calls part(c0, c1, r0, r1) for each run of marked tiles side by side in a
// tile row of `texture`, cut to texel columns col0..col1 and rows row0..row1:
// together the parts of the range that may hold pixels, none overlapping.
template <class Part>
void forEachTileRun(const Texture2D& texture, float col0, float col1, float row0, float row1,
                    Part&& part) {
    constexpr int T = Texture2D::kTileSize;
    const int columns = texture.tileColumns(), rows = texture.tileRows();
    if (columns <= 0 || rows <= 0 || !(col0 < col1) || !(row0 < row1)) return;
    const auto tileOf = [](float texel, int count) {
        return std::clamp(static_cast<int>(std::floor(texel)) / T, 0, count - 1);
    };
    const int tc0 = tileOf(col0, columns), tc1 = tileOf(std::ceil(col1) - 1, columns);
    const int tr0 = tileOf(row0, rows), tr1 = tileOf(std::ceil(row1) - 1, rows);
    for (int tr = tr0; tr <= tr1; ++tr) {
        const float r0 = std::max(row0, static_cast<float>(tr * T));
        const float r1 = std::min(row1, static_cast<float>((tr + 1) * T));
        if (!(r0 < r1)) continue;
        for (int tc = tc0; tc <= tc1;) {
            if (!texture.tileMarked(tc, tr)) {
                ++tc;
                continue;
            }
            int last = tc;
            while (last < tc1 && texture.tileMarked(last + 1, tr))
                ++last;
            const float c0 = std::max(col0, static_cast<float>(tc * T));
            const float c1 = std::min(col1, static_cast<float>((last + 1) * T));
            if (c0 < c1) part(c0, c1, r0, r1);
            tc = last + 1;
        }
    }
}

} // namespace mk
