/*
 * Builds a drawable engine for one test, steps its frames and reads its pixels back. The
 * constructor prepares the data folder and the director, then the GL context and the renderer on
 * top of it; the destructor takes these down in the opposite order. Without a valid renderer m_ok
 * stays false, and pixel() and capture() return empty values without touching GL.
 */
#include "tests/support/HeadlessEngine.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/platform/HeadlessContextEGL.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/EngineShutdown.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace mk::test {

Color4B Capture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows are stored top first while y counts from the bottom: at height 1024, y = 0 reads row
    // 1023.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* p =
        rgba.data() + (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

HeadlessEngine::HeadlessEngine(int width, int height) : m_width(width), m_height(height) {
    char pattern[] = "/tmp/mk-test-XXXXXX";
    // mkdtemp fills in the pattern itself and returns null on failure; the folder name then stays
    // empty and the destructor removes nothing.
    if (const char* made = mkdtemp(pattern)) m_dataFolder = made;
    files::setDataFolder(m_dataFolder);
#ifdef MK_TEST_ASSET_DIR
    files::setAssetRoot(MK_TEST_ASSET_DIR);
#endif
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));

    m_context = createHeadlessContext(width, height);
    if (!m_context) {
        log("HeadlessEngine: no GL context, nothing will be drawn");
        return;
    }
    m_renderer = std::make_unique<GLES2Renderer>(*m_context);
    m_ok = m_renderer->isValid();
}

HeadlessEngine::~HeadlessEngine() {
    // The engine shuts down while the context still exists, and the renderer goes before the
    // context it was built on.
    shutdownEngine();
    m_renderer.reset();
    m_context.reset();
    if (!m_dataFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataFolder, ec);
    }
}

void HeadlessEngine::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(kFrameTime);
}

void HeadlessEngine::advance(double seconds) {
    // 0.8 s gives 48 frames; less than half a frame, such as 0.008 s, gives none.
    step(static_cast<int>(std::lround(seconds * 60.0)));
}

Scene* HeadlessEngine::runEmptyScene() {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    step(1);
    return scene;
}

Color4B HeadlessEngine::pixel(int x, int y) {
    if (!m_ok || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    m_renderer->flush();
    GLint previous = 0;
    // Another framebuffer may be bound at this point, so the binding is put back after the read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_context->windowFramebuffer());
    std::uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return {p[0], p[1], p[2], p[3]};
}

Capture HeadlessEngine::capture() {
    Capture c;
    if (!m_ok) return c;
    c.width = m_width;
    c.height = m_height;
    c.rgba = m_renderer->readWindowPixels();
    return c;
}

} // namespace mk::test
