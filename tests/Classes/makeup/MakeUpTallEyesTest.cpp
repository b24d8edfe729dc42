// What the player sees around the eyes, on the design screen and on the tall
// device: one line of lashes on each eye, none under it, and the eye shade on
// the lids between the eyes and the brows.

#include "tests/Classes/makeup/MakeUpTestSupport.h"

#include <string>

namespace {

using namespace makeup_test;

// Where the opaque part of a sprite's picture shows in the window (the
// sprite's parents sit at the origin and it shows its whole picture).
Box opaqueBox(const mk::Sprite* sprite, const std::string& file) {
    mk::Image image;
    Box box;
    if (!sprite || !image.initWithFile(mk::files::fullPathForFilename(file))) return box;
    const mk::Rect r = sprite->boundingBox();
    const float kx = r.size.width / static_cast<float>(image.width());
    const float ky = r.size.height / static_cast<float>(image.height());
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col) {
            const std::size_t i = (static_cast<std::size_t>(row) * image.width() + col) * 4;
            if (image.pixels()[i + 3] < 200) continue;
            const float x = r.origin.x + (static_cast<float>(col) + 0.5f) * kx;
            const float y = r.origin.y + r.size.height - (static_cast<float>(row) + 0.5f) * ky;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
        }
    return box;
}

// The pixels that change between two shots, within `around`.
struct Change {
    int inside = 0;  // within `area`
    int outside = 0; // elsewhere in `around`
};

Change changed(const mk::test::Capture& a, const mk::test::Capture& b, const Box& around,
               const Box& area) {
    Change change;
    for (int y = static_cast<int>(around.minY); y <= static_cast<int>(around.maxY); ++y)
        for (int x = static_cast<int>(around.minX); x <= static_cast<int>(around.maxX); ++x) {
            if (difference(a.at(x, y), b.at(x, y)) <= 24) continue;
            const bool in = x >= area.minX && x <= area.maxX && y >= area.minY && y <= area.maxY;
            ++(in ? change.inside : change.outside);
        }
    return change;
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{768, 1024}, {640, 1136}};

constexpr const char* kEyes = "make up/make_up_images/eyes/mp_o_eye_1.png";
constexpr const char* kBrows = "make up/make_up_images/eyebrow.png";

class MakeUpTallEyesTest : public MakeUpFixture {
protected:
    float scale() const { return static_cast<float>(m_game->engine().width()) / 768.0f; }
    // Both eyes and what lies around them, clear of the shelves.
    Box aroundTheEyes(const Box& eyes) const {
        const float k = scale();
        return {eyes.minX - 40 * k, eyes.minY - 80 * k, eyes.maxX + 40 * k, eyes.maxY + 80 * k};
    }
};

TEST_F(MakeUpTallEyesTest, TheLashesLieOnTheEyesAndNoSecondLineShowsUnderThem) {
    int designLashes = 0;
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size.w, size.h);
        makeUp* s = screen();
        const float k = scale();
        const Box eyes = opaqueBox(s->getEye(), kEyes);
        ASSERT_LT(eyes.minY, eyes.maxY);
        // The lashes curl a little above and below the eyes' outline and flick
        // out at their corners, no further.
        const Box band = {eyes.minX - 20 * k, eyes.minY - 8 * k, eyes.maxX + 20 * k,
                          eyes.maxY + 10 * k};
        const mk::test::Capture with = capture();
        s->getMaskara()->setVisible(false);
        m_game->step(1);
        const Change lashes = changed(with, capture(), aroundTheEyes(eyes), band);
        EXPECT_EQ(lashes.outside, 0) << "lash pixels beside or under the eyes";
        if (designLashes == 0) designLashes = lashes.inside;
        // The same lashes, at the width's scale.
        EXPECT_GT(lashes.inside, 0.7 * designLashes * k * k);
    }
}

TEST_F(MakeUpTallEyesTest, EyeShadeLandsOnTheLidsBetweenTheEyesAndTheBrows) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size.w, size.h);
        makeUp* s = screen();
        const float k = scale();
        const Box eyes = opaqueBox(s->getEye(), kEyes);
        const Box brows = opaqueBox(s->getEyeBrow(), kBrows);
        ASSERT_LT(eyes.maxY, brows.maxY);
        goToPage(2);
        s->changeMaskingIamgeForEyeShade(3);
        m_game->step(1);
        const mk::test::Capture bare = capture();
        // The brush passes well beyond the lids, above the brows and below the eyes:
        // where the shade shows is the shade's own doing.
        const Box around = aroundTheEyes(eyes);
        for (float y = eyes.minY - 40 * k; y <= brows.maxY + 40 * k; y += 8 * k)
            rub(makeup::kEyeShadeBrushCell, {around.minX, y}, {around.maxX, y});
        // From a little above the eyes' lower edge up to the brows, out to the
        // eyes' corners.
        const Box lids = {eyes.minX - 20 * k, eyes.minY + 0.25f * (eyes.maxY - eyes.minY),
                          eyes.maxX + 20 * k, brows.minY};
        const Change shade = changed(capture(), bare, around, lids);
        EXPECT_GT(shade.inside, 800 * k * k) << "too little shade on the lids";
        EXPECT_LE(shade.outside, shade.inside / 50) << "shade beside the lids";
    }
}

} // namespace
