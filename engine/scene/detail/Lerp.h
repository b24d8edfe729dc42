#pragma once

#include "engine/base/Geometry.h"

#include <cmath>

namespace mk::detail {

// Exact at both ends: progress 1 gives `to` itself, so actions end exactly
// at their targets.
inline float lerp(float from, float to, float progress) {
    return std::lerp(from, to, progress);
}

inline Vec2 lerp(const Vec2& from, const Vec2& to, float progress) {
    return {lerp(from.x, to.x, progress), lerp(from.y, to.y, progress)};
}

} // namespace mk::detail
