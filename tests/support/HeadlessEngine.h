#pragma once

// Boots the engine without a display for tests: a surfaceless GLES2 context of
// a chosen size, the renderer, the director with that frame size, and a fresh
// temporary data folder (removed again at the end). Frames advance exactly
// 1/60 s each, as in the headless host. At the end the engine shuts down as a
// host's does (mk::shutdownEngine) before the data folder goes.
//
//   mk::test::HeadlessEngine engine(768, 1024);
//   ASSERT_TRUE(engine.ok());
//   mk::Director::getInstance()->runWithScene(scene);
//   engine.step(10);
//   mk::Color4B c = engine.pixel(100, 200); // window coordinates, origin bottom left

#include "engine/render/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mk {
class GLContext;
class GLES2Renderer;
class Scene;
} // namespace mk

namespace mk::test {

// The window as pixels.
struct Capture {
    int width = 0;
    int height = 0;
    // RGBA, top row first (as the picture looks).
    std::vector<std::uint8_t> rgba;

    // Window coordinates, origin bottom left; transparent black outside.
    Color4B at(int x, int y) const;
};

class HeadlessEngine {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessEngine(int width = 768, int height = 1024);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // False when no GL context could be made (logged).
    bool ok() const { return m_ok; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The temporary data folder (files::dataFolder()); writable folder under it.
    const std::string& dataFolder() const { return m_dataFolder; }

    // Runs `frames` frames of exactly 1/60 s.
    void step(int frames = 1);
    // Runs as many 1/60 s frames as make `seconds` (rounded to the nearest).
    void advance(double seconds);
    // Makes a scene, runs it and steps one frame so that it is entered.
    Scene* runEmptyScene();

    // What the window shows now, window coordinates with the origin bottom left.
    Color4B pixel(int x, int y);
    Capture capture();

    GLContext& context() { return *m_context; }
    GLES2Renderer& renderer() { return *m_renderer; }

private:
    int m_width;
    int m_height;
    bool m_ok = false;
    std::string m_dataFolder;
    std::unique_ptr<GLContext> m_context;
    std::unique_ptr<GLES2Renderer> m_renderer;
};

} // namespace mk::test
