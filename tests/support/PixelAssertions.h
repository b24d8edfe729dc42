#pragma once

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

} // namespace mk::test
