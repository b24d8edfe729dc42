/*
 * Plain value types for colours and blending: a default Color3B is white, the four-part colours
 * start as transparent black, and a default BlendFunc has the same factors as normal(). Color4F
 * alone defines no comparison.
 */
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace mk {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

// Source and destination factors, GLES2 constants, source first.
struct BlendFunc {
    GLenum src = GL_SRC_ALPHA;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc normal() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
};

} // namespace mk
