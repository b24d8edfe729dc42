#include "engine/render/WindowPresenter.h"

#include "engine/base/Log.h"

namespace mk {

namespace {

// Stands in while no window exists, so a stray frame is logged, not a crash.
class NullPresenter final : public WindowPresenter {
public:
    Renderer& device() override { return Renderer::current(); }
    void beginFrame(int, int) override { complain(); }
    void beginKeptFrame(int, int) override { complain(); }
    void endFrame() override {}
    bool keepsWindowPicture() const override { return false; }
    void setScissor(int, int, int, int) override {}
    void clearScissor() override {}
    std::uint64_t windowStamp() const override { return 0; }
    void setWindowPlacement(const ViewPlacement&) override {}
    void drawOnSurface(const std::vector<QuadCommand>&, const std::vector<PixelRect>&) override {}
    std::vector<std::uint8_t> readWindowPixels() override { return {}; }

private:
    void complain() {
        if (m_told) return;
        m_told = true;
        log("WindowPresenter: no window is shown, none has been made current");
    }
    bool m_told = false;
};

WindowPresenter* g_current = nullptr;

} // namespace

WindowPresenter& WindowPresenter::current() {
    static NullPresenter none;
    return g_current ? *g_current : none;
}

void WindowPresenter::setCurrent(WindowPresenter* presenter) {
    g_current = presenter;
}

} // namespace mk
