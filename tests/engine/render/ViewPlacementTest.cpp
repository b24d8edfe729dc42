// Where the window's points land on a surface of device pixels.
#include "engine/render/ViewPlacement.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

// The tall layout on a 1170 x 2532 phone: 1.83 pixels a point, 228 pixels down.
ViewPlacement phone() {
    return ViewPlacement::place(640, 1136, 1170, 2532, 1170.0f / 640, 0, 228);
}

TEST(ViewPlacement, TheAreaIsWholePixelsAndTheRestAreBars) {
    const ViewPlacement p = phone();
    EXPECT_EQ(p.area, (PixelRect{0, 227, 1170, 2304})); // 2077 high, bottom row 227
    EXPECT_FALSE(p.fillsSurface());
    const std::vector<PixelRect> bars = p.bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], (PixelRect{0, 2304, 1170, 2532}));
    EXPECT_EQ(bars[1], (PixelRect{0, 0, 1170, 227}));
    EXPECT_TRUE(ViewPlacement::identity(768, 1024).fillsSurface());
    EXPECT_TRUE(ViewPlacement::identity(768, 1024).bars().empty());
}

TEST(ViewPlacement, PointRectanglesBecomePixelsRoundedOutwards) {
    const ViewPlacement p = phone();
    struct Case {
        PixelRect points, pixels;
    };
    const Case cases[] = {
        {{0, 0, 640, 1136}, {0, 227, 1170, 2304}},
        {{10, 10, 11, 11}, {18, 245, 21, 248}},  // 18.3 .. 20.1, 18.3 .. 20.1 up
        {{-50, -50, 10, 10}, {0, 227, 19, 246}}, // held within the area
        {{700, 0, 800, 10}, {}},                 // beyond it: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.pixelsOf(c.points), c.pixels);
    // 1:1, pixels are points.
    EXPECT_EQ(ViewPlacement::identity(768, 1024).pixelsOf({3, 4, 50, 60}),
              (PixelRect{3, 4, 50, 60}));
}

TEST(ViewPlacement, TouchesOnTheSurfaceLandOnTheWindowsPoints) {
    const ViewPlacement p = phone();
    struct Case {
        float x, y, px, py;
    };
    const Case cases[] = {
        {0, 228, 0, 0},                                    // the window's top left corner
        {1170, 2305, 640, 1136},                           // its bottom right
        {230.34f, 228 + 1066 * 2077.0f / 1136, 126, 1066}, // the sound button
        {585, 40, 320, -102.83f},                          // in the bar above: off the window
    };
    for (const Case& c : cases) {
        float px = 0, py = 0;
        p.viewToPoints(c.x, c.y, px, py);
        EXPECT_NEAR(px, c.px, 0.1f);
        EXPECT_NEAR(py, c.py, 0.1f);
    }
}

TEST(ViewPlacement, ABadPlacementIsRefusedForOneToOne) {
    const ViewPlacement p = ViewPlacement::place(640, 1136, 1170, 2532, -2, 0, 0);
    EXPECT_TRUE(p.fillsSurface());
    EXPECT_EQ(p.surfaceWidth, 640);
}

} // namespace
} // namespace mk
