/*
 * Compares colours and pictures with what was drawn. The two colour checks share one channel
 * comparison and one failure text and differ in whether alpha counts. pictureMismatch() samples a
 * picture file against a Capture and returns a number, leaving the limit to the caller.
 */
#include "tests/support/PixelAssertions.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/HeadlessEngine.h"

#include <cmath>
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

double pictureMismatch(const Capture& screen, const char* file, Vec2 at, Vec2 anchor) {
    Image image;
    if (!file || !image.initWithFile(files::fullPathForFilename(file))) return 255;
    // A 100 by 50 picture with anchor (0.5, 0.5) at (200, 100) has its lower-left corner at (150,
    // 75).
    const float left = at.x - anchor.x * static_cast<float>(image.width());
    const float bottom = at.y - anchor.y * static_cast<float>(image.height());
    const auto& px = image.pixels();
    double sum = 0;
    long count = 0;
    // Takes every third pixel each way and leaves out the outermost ring.
    for (int iy = 1; iy < image.height() - 1; iy += 3)
        for (int ix = 1; ix < image.width() - 1; ix += 3) {
            const std::uint8_t* p =
                px.data() + (static_cast<std::size_t>(iy) * image.width() + ix) * 4;
            // A partly transparent pixel shows some of what lies behind it, so it says nothing
            // certain about the picture.
            if (p[3] != 255) continue;
            const int x = static_cast<int>(std::floor(left + ix + 0.5f));
            // Picture rows count down from the top, window y up from the bottom. With height 50
            // and bottom 75, row 1 gives 123.5, so y = 123, one below the top row at 124.
            const int y = static_cast<int>(std::floor(bottom + (image.height() - iy) - 0.5f));
            const Color4B c = screen.at(x, y);
            sum += std::abs(c.r - p[0]) + std::abs(c.g - p[1]) + std::abs(c.b - p[2]);
            count += 3;
        }
    // Without a single sample, as for a picture under 3 pixels wide, the result is the worst value
    // and cannot pass for a match.
    return count ? sum / static_cast<double>(count) : 255;
}

} // namespace mk::test
