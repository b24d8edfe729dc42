#include "tests/support/PixelAssertions.h"

#include <cstdlib>

namespace mk::test {

namespace {

bool within(int a, int b, int tolerance) {
    return std::abs(a - b) <= tolerance;
}

::testing::AssertionResult judged(bool near, Color4B actual, Color4B expected, int tolerance) {
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << describe(actual) << ", expected "
                                         << describe(expected) << " within " << tolerance;
}

} // namespace

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

::testing::AssertionResult colourNear(Color4B actual, Color4B expected, int tolerance) {
    const bool near =
        within(actual.r, expected.r, tolerance) && within(actual.g, expected.g, tolerance) &&
        within(actual.b, expected.b, tolerance) && within(actual.a, expected.a, tolerance);
    return judged(near, actual, expected, tolerance);
}

::testing::AssertionResult colourNearRGB(Color4B actual, Color4B expected, int tolerance) {
    const bool near = within(actual.r, expected.r, tolerance) &&
                      within(actual.g, expected.g, tolerance) &&
                      within(actual.b, expected.b, tolerance);
    return judged(near, actual, expected, tolerance);
}

} // namespace mk::test
