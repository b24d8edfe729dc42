/*
 * Checks 2D affine transforms within small float tolerances, and a seeded random generator for
 * repeatability and range.
 */
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(AffineTransform, RotationIsClockwiseAndInverseUndoesIt) {
    AffineTransform r = AffineTransform::rotationDegrees(90);
    Vec2 p = r.apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    // With y pointing up, (1, 0) turned clockwise by 90 degrees lands on (0, -1).
    EXPECT_NEAR(p.y, -1, 1e-5);
    AffineTransform t = r.then(AffineTransform::translation(5, 7));
    Vec2 back = t.inverted().apply(t.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST(AffineTransform, RectBoundsCoverTheRotatedCorners) {
    Rect r = AffineTransform::rotationDegrees(45).applyToRect({0, 0, 2, 2});
    // A 2 by 2 square turned by 45 degrees is as wide as its diagonal, about 2.828.
    EXPECT_NEAR(r.size.width, 2 * 1.41421356f, 1e-4);
    EXPECT_NEAR(r.size.height, 2 * 1.41421356f, 1e-4);
}

TEST(Random, SameSeedGivesSameSequenceAndBelowStaysInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        if (x != c.next()) differs = true;
        EXPECT_LT(a.below(7), 7u);
        // b draws as well, to stay in step with a for the next comparison.
        b.below(7);
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace mk
