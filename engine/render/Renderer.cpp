#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace mk {

namespace {

// Stands in while no device exists, so a stray draw is logged, not a crash.
class NullRenderer final : public Renderer {
public:
    void beginFrame(int, int) override { complain(); }
    void endFrame() override {}
    void drawQuad(const QuadCommand&) override { complain(); }
    void setColorMask(bool, bool, bool, bool) override {}
    int drawCalls() const override { return 0; }

private:
    void complain() {
        if (m_told) return;
        m_told = true;
        log("Renderer: nothing is drawn, no renderer has been made current");
    }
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
