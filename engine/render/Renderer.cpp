#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace mk {

namespace {

// Stands in while no device exists, so a stray draw is logged, not a crash.
class NullRenderer final : public Renderer {
public:
    void drawQuad(const QuadCommand&) override { complain(); }
    void setColorMask(bool r, bool g, bool b, bool a) override { m_mask = {r, g, b, a}; }
    ColorMask colorMask() const override { return m_mask; }
    int drawCalls() const override { return 0; }
    void clear(float, float, float, float) override { complain(); }
    void flush() override {}
    void pushTarget(GLuint, int, int) override { complain(); }
    void popTarget() override {}
    // Nothing is known of a target it never drew into: all of it.
    PixelRect touchedInTarget() const override { return {0, 0, 1 << 30, 1 << 30}; }
    void restartTouched() override {}
    bool coveredOpaquelyInTarget(PixelRect&) const override { return false; }

private:
    void complain() {
        if (m_told) return;
        m_told = true;
        log("Renderer: nothing is drawn, no renderer has been made current");
    }
    ColorMask m_mask;
    bool m_told = false;
};

Renderer* g_current = nullptr;

} // namespace

Renderer& Renderer::current() {
    static NullRenderer none;
    return g_current ? *g_current : none;
}

void Renderer::setCurrent(Renderer* renderer) {
    g_current = renderer;
}

} // namespace mk
