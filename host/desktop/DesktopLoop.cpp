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
#include "host/common/KeyNames.h"
#include "host/common/StopSignals.h"
#include "host/common/ViewLayout.h"
#include "host/desktop/SdlWindowContext.h"
#include "shell/PictureSaving.h"
#include "shell/ScreenPreparation.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace host {

namespace {

// Touch ids: the mouse is finger 0, touch-screen fingers are offset past it.
constexpr int kMouseFinger = 0;
constexpr int kTouchBase = 1000;

struct DesktopState {
    SdlWindowContext* window = nullptr;
    int layoutWidth = 768;
    int layoutHeight = 1024;
    bool mouseDown = false;
    bool background = false;
    bool quit = false;
    // The window must be presented again though the game drew nothing.
    bool presentAgain = true;
};

// The name of a pressed key as scripts spell it ("ctrl+z", "escape", "f1").
std::string keyName(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_ESCAPE:
        return "escape";
    case SDLK_AC_BACK:
        return "back";
    case SDLK_F1:
        return "f1";
    case SDLK_MENU:
        return "menu";
    case SDLK_z:
        if (key.mod & KMOD_CTRL) return "ctrl+z";
        if (key.mod & KMOD_GUI) return "cmd+z";
        return "z";
    default:
        return {};
    }
}

// Window coordinates to the game's points, through the surface placement.
void toSurface(DesktopState& s, float wx, float wy, float& x, float& y) {
    float px = 0, py = 0;
    s.window->windowToSurface(wx, wy, px, py);
    mk::Director::getInstance()->getViewPlacement().viewToPoints(px, py, x, y);
}

// The layout stays; the drawable is the surface it is placed on, as large as fits.
void placeOnSurface(DesktopState& s) {
    const int w = s.window->width(), h = s.window->height();
    const ViewLayout v = fitLayout(s.layoutWidth, s.layoutHeight, w, h);
    mk::Director::getInstance()->setSurface(w, h, v.offsetX, v.offsetY, v.scale);
    s.presentAgain = true;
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
        deliverKey(keyNamed(keyName(e.key.keysym)));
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (s.window->syncDrawableSize()) placeOnSurface(s);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            s.presentAgain = true;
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
    // A device screen (--screen) picks its layout and opens at its own size.
    const bool screen = o.screenWidth > 0 && o.screenHeight > 0;
    const ViewLayout layout = screen ? chooseLayout(o.screenWidth, o.screenHeight)
                                     : ViewLayout{o.width, o.height, 1, 0, 0};
    auto window = SdlWindowContext::create("Makeover Salon", screen ? o.screenWidth : o.width,
                                           screen ? o.screenHeight : o.height);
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
    // On the real clock a screen opens once its pictures are decoded, on
    // the worker, without holding up a frame.
    ScreenPreparation::setOverFrames(true);
    state.layoutWidth = layout.layoutWidth;
    state.layoutHeight = layout.layoutHeight;
    surfaceCreated(layout.layoutWidth, layout.layoutHeight, factory);
    placeOnSurface(state);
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
            // A frame that changed nothing leaves the window showing the
            // last one: the swap is skipped, not repeated. Each present copies
            // the whole kept picture, so an undefined back buffer never shows.
            if (director->getLastDrawnPixels() > 0 || state.presentAgain) {
                window->swapBuffers();
                state.presentAgain = false;
            } else {
                // No swap to wait on for the display: wait out the frame instead.
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                const double rest = director->getAnimationInterval() - spent;
                if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
            }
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
