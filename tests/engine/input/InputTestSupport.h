#pragma once

// Shared by the input and widget tests: a headless engine with a running
// scene, fingers put down in window coordinates (converted to the view
// coordinates the host reports) and handlers that write what they hear into
// one journal, so order can be asserted. Solid sprites come from the scene
// tests' support.

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mk::test {

using Journal = std::vector<std::string>;

// A layer that writes "<name> began/moved/ended/cancelled" for each touch set,
// and "<name> back" / "<name> menu" for keys. Hooks run after the entry.
class RecordingLayer : public InputLayer {
public:
    static RecordingLayer* create(const std::string& name, Journal* journal) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        layer->m_name = name;
        layer->m_journal = journal;
        return layer;
    }

    std::function<void(const TouchSet&)> onBegan, onMoved, onEnded;
    std::vector<Vec2> locations; // of the first touch of every set heard

    void ccTouchesBegan(const TouchSet& t) override { note("began", t, onBegan); }
    void ccTouchesMoved(const TouchSet& t) override { note("moved", t, onMoved); }
    void ccTouchesEnded(const TouchSet& t) override { note("ended", t, onEnded); }
    void ccTouchesCancelled(const TouchSet& t) override { note("cancelled", t, nullptr); }
    void keyBackClicked() override { m_journal->push_back(m_name + " back"); }
    void keyMenuClicked() override { m_journal->push_back(m_name + " menu"); }

private:
    RecordingLayer() = default;
    void note(const char* phase, const TouchSet& t,
              const std::function<void(const TouchSet&)>& hook) {
        m_journal->push_back(m_name + " " + phase);
        if (!t.empty()) locations.push_back(t.front()->getLocation());
        if (hook) hook(t);
    }
    std::string m_name;
    Journal* m_journal = nullptr;
};

// The engine plus a running scene, with the dispatchers emptied around each
// test so that nothing leaks from one test into the next.
class InputTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    InputTest() : engine(kWidth, kHeight) {}

    void SetUp() override {
        TouchDispatcher::instance().reset();
        KeypadDispatcher::instance().reset();
        scene = engine.runEmptyScene();
    }
    void TearDown() override {
        TouchDispatcher::instance().reset();
        KeypadDispatcher::instance().reset();
    }

    // Window coordinates (origin bottom left), as handlers read them.
    void down(float x, float y, int id = 1) { dispatcher().touchBegan(id, x, viewY(y)); }
    void move(float x, float y, int id = 1) { dispatcher().touchMoved(id, x, viewY(y)); }
    void up(float x, float y, int id = 1) { dispatcher().touchEnded(id, x, viewY(y)); }
    void tap(float x, float y, int id = 1) {
        down(x, y, id);
        up(x, y, id);
    }
    // Down, one move per frame along the line for `frames` frames, up.
    void drag(Vec2 from, Vec2 to, int frames, int id = 1) {
        down(from.x, from.y, id);
        for (int i = 1; i <= frames; ++i) {
            engine.step(1);
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
        }
        up(to.x, to.y, id);
    }

    static TouchDispatcher& dispatcher() { return TouchDispatcher::instance(); }
    static float viewY(float windowY) { return static_cast<float>(kHeight) - windowY; }

    HeadlessEngine engine;
    Scene* scene = nullptr;
    Journal journal;
};

} // namespace mk::test
