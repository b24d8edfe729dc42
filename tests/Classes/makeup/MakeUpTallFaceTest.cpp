// On the tall device the face keeps the width's scale: everything drawn on
// her sits where it sits on the design screen, at that scale.

#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"

#include <map>

namespace {

using namespace makeup_test;

class MakeUpTallFaceTest : public MakeUpFixture {
protected:
    // Each overlay's centre from the face's, in window points.
    std::map<std::string, mk::Vec2> overlays() {
        // Measures the overlays of whichever game is open, so it has to be called after open() and
        // again for each window size.
        makeUp* s = screen();
        // Puts a shade on first, since its sprite is looked up below by the picture it shows.
        s->changeMaskingIamgeForEyeShade(3);
        m_game->step(1);
        std::map<std::string, mk::Vec2> from;
        const mk::Vec2 face = s->getFace()->convertToWorldSpace({0, 0});
        // A missing node is left out rather than recorded as zero, so the caller's check for five
        // entries catches it.
        auto add = [&](const std::string& name, const mk::Node* node) {
            if (!node) return;
            from[name] = node->convertToWorldSpace({0, 0}) - face;
        };
        add("eye", s->getEye());
        add("eyebrow", s->getEyeBrow());
        add("eyeliner", s->getEyeLiner());
        add("mascara", s->getMaskara());
        mk::Texture2D* shade = mk::TextureCache::instance().addImage(
            "make up/make_up_images/eyeshade/mp_o_eye_shade_1_3.png");
        // The shade has no getter used here, so it is found by its texture pointer among the
        // layer's children. Should several match, the last one is kept.
        for (mk::Node* child : s->getDrawingLayer(1)->getChildren())
            if (auto* sprite = dynamic_cast<mk::Sprite*>(child);
                sprite && sprite->getTexture() == shade)
                add("eye shade", sprite);
        return from;
    }
};

TEST_F(MakeUpTallFaceTest, OnTheTallDeviceEveryOverlaySitsOnTheFaceAsOnTheDesignScreen) {
    open(768, 1024);
    const std::map<std::string, mk::Vec2> design = overlays();
    ASSERT_EQ(design.size(), 5u);
    // This destroys the first game; the design offsets are plain values and outlive it.
    open(640, 1136);
    const std::map<std::string, mk::Vec2> tall = overlays();
    ASSERT_EQ(tall.size(), 5u);
    // The width's scale, 5/6, holds for both axes: an offset of 120 points becomes 100, although
    // the tall window is higher than the design one.
    const float scale = 640.0f / 768.0f;
    for (const auto& [name, at] : design) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(tall.at(name).x, at.x * scale, 3.0f);
        EXPECT_NEAR(tall.at(name).y, at.y * scale, 3.0f);
    }
}

} // namespace
