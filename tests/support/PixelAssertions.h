#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Types.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::test {

// "(r, g, b, a)", for failure messages.
std::string describe(Color4B c);

// Every channel within `tolerance` of the expected one.
::testing::AssertionResult colourNear(Color4B actual, Color4B expected, int tolerance);
// Red, green and blue only, for what the screen shows: its alpha means nothing.
::testing::AssertionResult colourNearRGB(Color4B actual, Color4B expected, int tolerance);

struct Capture;

// Mean difference (0-255, over r, g, b) between a picture file's opaque pixels
// and what the screen shows with the picture unscaled, its point `anchor`
// (fractions of its size, (0, 0) its lower-left corner) at `at` in window
// coordinates. Small when the player sees that picture there; 255 when the
// picture cannot be read.
double pictureMismatch(const Capture& screen, const char* file, Vec2 at, Vec2 anchor);

} // namespace mk::test
