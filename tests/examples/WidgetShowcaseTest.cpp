#include "examples/WidgetShowcase.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "engine/ui/TableView.h"
#include "tests/engine/input/InputTestSupport.h"

namespace mk::test {
namespace {

class WidgetShowcaseTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Director::getInstance()->replaceScene(examples::createWidgetShowcaseScene());
        engine.step(2);
        root = Director::getInstance()->getRunningScene()->getChildren().front();
    }
    template <class T> std::vector<T*> all() {
        std::vector<T*> out;
        for (Node* n : root->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }
    // The status label is the second label of the layer.
    std::string status() { return all<LabelTTF>().at(1)->getString(); }
    Node* root = nullptr;
};

TEST_F(WidgetShowcaseTest, EveryWidgetAnswersThePlayer) {
    ASSERT_TRUE(engine.ok());
    // The "Count" button at (0.75 w, 0.78 h).
    tap(kWidth * 0.75f, kHeight * 0.78f);
    EXPECT_EQ(status(), "Counted 1");

    // A cell of the strip (at 0.55 h, 0.16 h high).
    tap(20, kHeight * 0.6f);
    EXPECT_EQ(status(), "Strip cell 0 tapped");

    // The top cell of the list (top-down, at the list's top).
    tap(kWidth * 0.7f, kHeight * 0.47f);
    EXPECT_EQ(status(), "List cell 0 tapped");

    drag({400, 300}, {200, 300}, 10);
    EXPECT_EQ(status(), "Swiped left");

    auto systems = all<ParticleSystemQuad>();
    ASSERT_EQ(systems.size(), 1u);
    engine.step(20);
    EXPECT_GT(systems[0]->getParticleCount(), 0u);
    tap(kWidth * 0.25f, kHeight * 0.78f);
    EXPECT_EQ(status(), "Spray stopped");
    EXPECT_FALSE(systems[0]->isActive());

    // Something is drawn where the strip is.
    const Color4B strip = engine.pixel(40, static_cast<int>(kHeight * 0.63f));
    EXPECT_GT(strip.r + strip.g + strip.b, 300);

    KeypadDispatcher::instance().keyBack();
    engine.step(1);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

} // namespace
} // namespace mk::test
