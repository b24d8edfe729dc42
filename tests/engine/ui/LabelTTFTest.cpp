#include "engine/ui/LabelTTF.h"
#include "engine/ui/FontLookup.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace mk::test {
namespace {

struct Lit {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Pixels where text was drawn (anything not black), window coordinates.
Lit litPixels(const Capture& c) {
    Lit lit;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const Color4B p = c.at(x, y);
            if (p.r + p.g + p.b < 30) continue;
            ++lit.count;
            lit.minX = std::min(lit.minX, x);
            lit.maxX = std::max(lit.maxX, x);
            lit.minY = std::min(lit.minY, y);
            lit.maxY = std::max(lit.maxY, y);
        }
    return lit;
}

class LabelTTFTest : public InputTest {};

const char* kLongText =
    "Try our new salon game today and give every guest a fresh look with colours, "
    "brushes and glitter for hours of fun";

TEST_F(LabelTTFTest, TextWrapsInsideItsBoxAndNothingLeaksOut) {
    ASSERT_TRUE(engine.ok());
    // Anchored at its top left like the pop-up's labels: box from (100, 400)
    // to (340, 500).
    LabelTTF* label = LabelTTF::create(kLongText, "", 20, Size(240, 100), TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 1});
    label->setPosition(100, 500);
    scene->addChild(label);
    engine.step(1);
    EXPECT_EQ(label->getContentSize(), Size(240, 100));

    const Lit lit = litPixels(engine.capture());
    ASSERT_GT(lit.count, 500);
    EXPECT_GE(lit.minX, 100);
    EXPECT_LT(lit.maxX, 340);
    EXPECT_GE(lit.minY, 400);
    EXPECT_LT(lit.maxY, 500);
    // Wrapped: text reaches the lower part of the box, and the far right.
    EXPECT_LT(lit.minY, 440);
    EXPECT_GT(lit.maxX, 300);
}

// Text from outside that is too long for its box: drawn as it is, the box cuts
// a line through; fitted, it is drawn smaller and then ends in an ellipsis at
// a word, every line whole.
// Text from outside that is too long for its box: drawn as it is, the box cuts
// a line through; fitted, it is drawn smaller and then ends in an ellipsis at
// a word, every line whole (the same ink as the text drawn with room to spare).
TEST_F(LabelTTFTest, FittedTextShrinksThenEndsInAnEllipsisWithNoLineCut) {
    ASSERT_TRUE(engine.ok());
    // Lit pixels of a label drawn alone with its top left at (100, 460).
    const auto ink = [this](LabelTTF* label) {
        label->setAnchorPoint({0, 1});
        label->setPosition(100, 460);
        scene->addChild(label);
        engine.step(1);
        const Lit lit = litPixels(engine.capture());
        label->removeFromParentAndCleanup(true);
        return lit.count;
    };
    struct Case {
        const char* name;
        const char* text;
        float smallest;
        bool shrinks, shortened;
    } cases[] = {
        {"shrinks", "Bathe and brush the cutest puppies in town every day", 10, true, false},
        {"shortened", kLongText, 16, true, true},
        {"fits", "Fun!", 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelTTF* label = LabelTTF::create(c.text, "", 20, Size(240, 50), TextHAlignment::Left);
        ASSERT_NE(label, nullptr);
        label->setShrinkToFit(c.smallest);
        EXPECT_EQ(label->getString(), c.text) << "the label keeps what it was given";
        EXPECT_EQ(label->shownFontSize() < 20, c.shrinks);
        EXPECT_GE(label->shownFontSize(), c.smallest);
        const std::string shown = label->shownText();
        const std::string ellipsis = "\xE2\x80\xA6";
        if (c.shortened) {
            ASSERT_GT(shown.size(), ellipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
            const std::string start = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(std::string(c.text).rfind(start, 0), 0u);
            EXPECT_EQ(c.text[start.size()], ' ') << "cut at a word";
        } else {
            EXPECT_EQ(shown, c.text);
        }
        const float size = label->shownFontSize();
        const int fitted = ink(label); // gone once drawn
        const int whole =
            ink(LabelTTF::create(shown, "", size, Size(240, 0), TextHAlignment::Left));
        EXPECT_GT(fitted, 50);
        EXPECT_EQ(fitted, whole) << "no line is cut by the box";
    }
    // Unfitted, the same long text is cut by the box.
    const int cut = ink(LabelTTF::create(kLongText, "", 20, Size(240, 50), TextHAlignment::Left));
    const int uncut = ink(LabelTTF::create(kLongText, "", 20, Size(240, 0), TextHAlignment::Left));
    EXPECT_LT(cut, uncut);
}

TEST_F(LabelTTFTest, AlignmentPlacesTheTextWithinTheBox) {
    ASSERT_TRUE(engine.ok());
    struct Case {
        TextHAlignment align;
        int fromX, toX; // where the word's pixels must lie
    } cases[] = {{TextHAlignment::Left, 0, 150},
                 {TextHAlignment::Center, 150, 450},
                 {TextHAlignment::Right, 450, 600}};
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create("Salon", "bold", 30, Size(600, 60), c.align);
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 100);
        scene->addChild(label);
        engine.step(1);
        const Lit lit = litPixels(engine.capture());
        EXPECT_GE(lit.minX, c.fromX) << static_cast<int>(c.align);
        EXPECT_LE(lit.maxX, c.toX) << static_cast<int>(c.align);
        label->removeFromParentAndCleanup(true);
    }
}

TEST_F(LabelTTFTest, ColourTintsTheTextAndSetStringRedraws) {
    ASSERT_TRUE(engine.ok());
    LabelTTF* label = LabelTTF::create("I", "bold", 80);
    label->setColor({255, 0, 0});
    label->setPosition(320, 480);
    scene->addChild(label);
    engine.step(1);
    const Size oneLetter = label->getContentSize();
    const Color4B middle = engine.pixel(320, 480);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 20);

    label->setString("IIIIII");
    engine.step(1);
    EXPECT_GT(label->getContentSize().width, 4 * oneLetter.width);
    EXPECT_EQ(label->getString(), "IIIIII");
}

TEST_F(LabelTTFTest, FontsComeFromTheAssetsAndUnknownNamesFallBack) {
    EXPECT_NE(fontPathForName("bold").find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_NE(fontPathForName("").find("DejaVuSans.ttf"), std::string::npos);
    LogCapture logs;
    const std::string fallback = fontPathForName("Marker Felt");
    EXPECT_EQ(fallback, fontPathForName(""));
    EXPECT_TRUE(logs.contains("Marker Felt"));
    // A name may not climb out of the assets.
    EXPECT_EQ(fontPathForName("../../etc/passwd.ttf"), fontPathForName(""));
}

TEST_F(LabelTTFTest, OddSizesAndEmptyTextAreSafe) {
    LogCapture logs;
    LabelTTF* empty = LabelTTF::create("", "", 20);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    LabelTTF* boxed = LabelTTF::create("", "", 20, Size(50, 30), TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(50, 30));
    LabelTTF* huge = LabelTTF::create("x", "", -4, Size(1e9f, 20), TextHAlignment::Left);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->getContentSize().width, 4096);
    EXPECT_TRUE(logs.contains("font size"));
    scene->addChild(empty);
    scene->addChild(boxed);
    engine.step(1);
}

} // namespace
} // namespace mk::test
