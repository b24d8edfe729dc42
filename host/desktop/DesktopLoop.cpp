#include "host/desktop/DesktopLoop.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "host/common/HostServices.h"
#include "host/common/StopSignals.h"
#include "host/desktop/SdlWindowContext.h"
#include "shell/PictureSaving.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

// Touch ids: the mouse is finger 0, touch-screen fingers are offset past it.
constexpr int kMouseFinger = 0;
constexpr int kTouchBase = 1000;

struct DesktopState {
    SdlWindowContext* window = nullptr;
    bool mouseDown = false;
    bool background = false;
    bool quit = false;
};

void toSurface(DesktopState& s, float wx, float wy, float& x, float& y) {
    s.window->windowToSurface(wx, wy, x, y);
}

void goBackground(DesktopState& s) {
    if (s.background) return;
    s.background = true;
    mk::TouchDispatcher::instance().cancelAllTouches();
    enterBackground();
}

void goForeground(DesktopState& s) {
    if (!s.background) return;
    s.background = false;
    enterForeground();
}

void handle(DesktopState& s, const SDL_Event& e) {
    auto& touches = mk::TouchDispatcher::instance();
    float x = 0, y = 0;
    switch (e.type) {
    case SDL_QUIT:
        s.quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            toSurface(s, static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            s.mouseDown = true;
            touches.touchBegan(kMouseFinger, x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (s.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
            toSurface(s, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            touches.touchMoved(kMouseFinger, x, y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && s.mouseDown &&
            e.button.which != SDL_TOUCH_MOUSEID) {
            toSurface(s, static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            s.mouseDown = false;
            touches.touchEnded(kMouseFinger, x, y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s.window->window(), &ww, &wh);
        toSurface(s, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), x,
                  y);
        int id = kTouchBase + static_cast<int>(e.tfinger.fingerId & 0xffff);
        if (e.type == SDL_FINGERDOWN) touches.touchBegan(id, x, y);
        if (e.type == SDL_FINGERMOTION) touches.touchMoved(id, x, y);
        if (e.type == SDL_FINGERUP) touches.touchEnded(id, x, y);
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            mk::KeypadDispatcher::instance().keyBack();
        if (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_MENU)
            mk::KeypadDispatcher::instance().keyMenu();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            goBackground(s);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            goForeground(s);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace

int runDesktop(const Options& o, const ApplicationFactory& factory,
               void (*finish)(const Options&)) {
    auto window = SdlWindowContext::create("Makeover Salon", o.width, o.height);
    if (!window) {
        std::fprintf(stderr, "makeover: cannot open a window; try --headless\n");
        return 1;
    }
    mk::GLES2Renderer renderer(*window);
    if (!renderer.isValid()) return 1;

    // Without a sound card the files are still decoded, into SDL's dummy device.
    if (!mk::AudioEngine::instance().open(mk::AudioEngine::Device::System))
        mk::AudioEngine::instance().open(mk::AudioEngine::Device::Dummy);
    mk::services::attachToDirector();
    std::string gallery = o.galleryDir.empty() ? defaultGalleryFolder(HostServices::Mode::Desktop,
                                                                      mk::files::dataFolder())
                                               : o.galleryDir;
    HostServices services(mk::SettingsStore::instance(), mk::files::writablePath(), gallery,
                          o.hostLogFile, o.promoUrl, HostServices::Mode::Desktop);
    services.attach();
    installStopSignals();

    DesktopState state;
    state.window = window.get();
    surfaceCreated(o.width, o.height, factory);
    mk::Director::getInstance()->setDamageTracking(!o.fullRedraw);
    // A real clock: a save's outcome waits for its file, not the frame for it.
    picture_saving::setOutcomeAtFrameEnd(false);

    mk::Director* director = mk::Director::getInstance();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    while (!state.quit && !director->isEnded() && !stopRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(state, e);
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) counts as one frame.
        double dt = std::min(0.25, static_cast<double>(now - last) / frequency);
        last = now;
        if (director->isAnimating()) {
            director->mainLoop(static_cast<float>(dt));
            window->swapBuffers();
        } else {
            SDL_Delay(50);
        }
        if (o.frames >= 0 && ++frames >= o.frames) break;
    }
    finish(o);
    services.detach();
    return 0;
}

} // namespace host
