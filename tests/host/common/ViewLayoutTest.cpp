// Which layout a screen plays and where it sits on it.
#include "host/common/ViewLayout.h"

#include <gtest/gtest.h>

namespace host {
namespace {

struct LayoutCase {
    int screenW, screenH;
    int layoutW, layoutH;
    float scale;
    float offsetX, offsetY;
};

// The layout, scale and place a case expects of the screen it names.
void expectLayout(const ViewLayout& v, const LayoutCase& c) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    EXPECT_EQ(v.layoutWidth, c.layoutW);
    EXPECT_EQ(v.layoutHeight, c.layoutH);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
}

TEST(ViewLayout, EachScreenShapePlaysTheNearestLayout) {
    const LayoutCase cases[] = {
        // 3:4 screens are the layout itself, 1:1.
        {768, 1024, 768, 1024, 1, 0, 0},
        {1536, 2048, 1536, 2048, 1, 0, 0},
        {1170, 1560, 1170, 1560, 1, 0, 0},
        {769, 1024, 769, 1024, 1, 0, 0}, // within a pixel of the shape
        // The tall device, upright 1:1 and scaled, and turned.
        {640, 1136, 640, 1136, 1, 0, 0},
        {1280, 2272, 640, 1136, 2, 0, 0},
        {1080, 1920, 640, 1136, 1.6875f, 0, 2},
        {1136, 640, 640, 1136, 640.0f / 1136, 388, 0},
        // Today's phones (9:19.5 and 9:19.5 less): nearer the tall shape.
        {1170, 2532, 640, 1136, 1.828125f, 0, 228},
        {1080, 2340, 640, 1136, 1.6875f, 0, 212},
        // A landscape tablet is nearer 3:4 upright filling its height.
        {2048, 1536, 1152, 1536, 1, 448, 0},
        // A square window: 3:4 across its height.
        {1000, 1000, 750, 1000, 1, 125, 0},
        // A little wider than 3:4, not tall: 3:4 across its width.
        {900, 1300, 900, 1200, 1, 0, 50},
    };
    for (const LayoutCase& c : cases) {
        expectLayout(chooseLayout(c.screenW, c.screenH), c);
    }
}

TEST(ViewLayout, AResizedWindowKeepsItsLayoutAsLargeAsFits) {
    const LayoutCase cases[] = {
        {768, 1024, 768, 1024, 1, 0, 0},    {1536, 2048, 768, 1024, 2, 0, 0}, // a high-DPI drawable
        {1000, 1024, 768, 1024, 1, 116, 0}, // widened: bars at the sides
        {768, 1500, 768, 1024, 1, 0, 238},  // heightened: bars above and below
        {384, 600, 768, 1024, 0.5f, 0, 44}, // smaller than the layout
    };
    for (const LayoutCase& c : cases) {
        expectLayout(fitLayout(768, 1024, c.screenW, c.screenH), c);
    }
}

TEST(ViewLayout, NoScreenGivesTheDesignLayout) {
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{100, 0}}) {
        const ViewLayout v = chooseLayout(w, h);
        EXPECT_EQ(v.layoutWidth, 768);
        EXPECT_EQ(v.layoutHeight, 1024);
        EXPECT_FLOAT_EQ(v.scale, 1);
    }
}

} // namespace
} // namespace host
