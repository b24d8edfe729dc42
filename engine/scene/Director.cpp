/*
 * Runs the game frame by frame: it holds the stack of scenes, switches between them, steps actions
 * and timers, and draws the running scene into the window. Scene changes only alter the stack and
 * m_next; the switch itself happens at the start of the next mainLoop call, and ending works the
 * same way through a flag. While a transition runs, it is itself the running scene, until
 * finishTransition puts the incoming scene in its place. Whatever changes the placement or size
 * also makes m_damage forget what it knew of the last picture.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowPresenter.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

namespace mk {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach
    // the scheduler and action manager through it.
    static Director* instance = new Director();
    return instance;
}

void Director::setFrameSize(float width, float height) {
    // Written as negations so that NaN is refused too.
    if (!(width > 0) || !(height > 0)) {
        log("Director: frame size %g x %g refused", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    m_frameSize = {width, height};
    if (!m_surfaceSet)
        m_placement = ViewPlacement::identity(static_cast<int>(width), static_cast<int>(height));
    m_damage.forget();
}

void Director::setSurface(int pixelWidth, int pixelHeight, float offsetX, float offsetY,
                          float scale) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384 ||
        !(scale > 0) || !std::isfinite(offsetX) || !std::isfinite(offsetY)) {
        log("Director: surface %d x %d at scale %g refused", pixelWidth, pixelHeight,
            static_cast<double>(scale));
        return;
    }
    // The placement is worked out from the frame size held now, so setFrameSize has to come first;
    // a later setFrameSize leaves this placement as it is.
    m_placement = ViewPlacement::place(m_frameSize.width, m_frameSize.height, pixelWidth,
                                       pixelHeight, scale, offsetX, offsetY);
    m_surfaceSet = true;
    m_damage.forget();
}

void Director::setSurfaceToWindow() {
    m_surfaceSet = false;
    m_placement = ViewPlacement::identity(static_cast<int>(m_frameSize.width),
                                          static_cast<int>(m_frameSize.height));
    m_damage.forget();
}

void Director::setDamageTracking(bool on) {
    m_damageTracking = on;
    m_damage.forget();
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g refused", seconds);
        return;
    }
    m_animationInterval = seconds;
}

// --- scenes ------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with no scene; ignored");
        return;
    }
    // The stack is checked as well because a pushed scene is not in m_running until the next
    // frame.
    if (!m_stack.empty() || m_running) {
        log("Director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with no scene; ignored");
        return;
    }
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    // The old scene loses its place in the stack here, but if it is running, m_running keeps it
    // alive until the switch.
    m_stack.back() = scene;
    m_next = scene;
    m_cleanupRunning = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: pushScene with no scene; ignored");
        return;
    }
    m_stack.emplace_back(scene);
    m_next = scene;
    // The scene below stays in the stack to be returned to, so it exits without cleanup().
    m_cleanupRunning = false;
}

void Director::popScene() {
    // The last scene is not taken off: it stays in place until the purge at the next mainLoop.
    // With two scenes A and B, popping B makes A the next one.
    if (m_stack.size() <= 1) {
        end();
        return;
    }
    m_stack.pop_back();
    m_next = m_stack.back();
    m_cleanupRunning = true;
}

TransitionScene* Director::runningTransition() const {
    return dynamic_cast<TransitionScene*>(m_running.get());
}

Scene* Director::getRunningScene() const {
    // Callers get the incoming scene, not the transition that m_running holds.
    if (TransitionScene* t = runningTransition()) return t->getInScene();
    return m_running.get();
}

bool Director::isInTransition() const {
    // A transition that is queued but not yet started counts too.
    return runningTransition() || dynamic_cast<TransitionScene*>(m_next.get());
}

void Director::setNextScene() {
    // A change asked for during a transition cuts it short.
    if (runningTransition()) finishTransition();

    // Taken before the callbacks below run, so a change they ask for stays queued for the next
    // frame.
    RefPtr<Scene> next = std::move(m_next);
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    // Pushing B over a running A and popping it within one frame leads here with next equal to A,
    // which must neither exit nor enter again.
    if (next.get() == m_running.get()) return;
    RefPtr<Scene> previous = std::move(m_running);
    if (previous) m_sceneLeft = true;
    // When a transition takes over, the previous scene is handed to it below, together with the
    // cleanup flag, instead of exiting here.
    if (previous && !transition) {
        previous->onExit();
        if (m_cleanupRunning) previous->cleanup();
    }
    m_running = next;
    if (transition) transition->start(previous.get(), m_cleanupRunning);
    m_running->onEnter();
    if (!transition) m_running->onEnterTransitionDidFinish();
    // `previous` goes here unless the stack or the transition still holds it.
}

void Director::finishTransition() {
    // This reference keeps the transition alive through its own onExit() and cleanup() once the
    // stack and m_running have let go of it.
    RefPtr<TransitionScene> transition(runningTransition());
    if (!transition) return;
    RefPtr<Scene> in = transition->finish();
    // The transition was put in the stack as a scene; swapping in its incoming scene lets a later
    // pop return to that scene and not to a finished transition.
    for (auto& s : m_stack)
        if (s.get() == transition.get()) s = in;
    m_running = in;
    m_sceneLeft = true;
    transition->onExit();
    transition->cleanup();
    if (in) in->onEnterTransitionDidFinish();
}

void Director::end() {
    // Only a request, so the scene that calls this is not torn down in the middle of its own call.
    m_purgeRequested = true;
}

void Director::purge() {
    m_next.reset();
    if (m_running) {
        m_running->onExit();
        m_running->cleanup();
    }
    // Scenes waiting in the stack hold timers and actions too; stopping them
    // breaks any reference a pending call-back keeps to its own scene.
    for (auto& s : m_stack)
        s->cleanup();
    m_running.reset();
    m_stack.clear();
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleAll();
    // Drained after scenes, actions and timers have let go, so objects that only the pool still
    // holds go now, before the render targets are dropped.
    AutoreleasePool::current().drain();
    render_target_pool::dropAll();
}

void Director::reset() {
    purge();
    // The hook counter is not started again, so an id kept from before the reset cannot remove a
    // hook added later.
    m_hooks.clear();
    m_purgeRequested = false;
    m_ended = false;
    m_animating = true;
    m_animationInterval = 1.0 / 60.0;
    m_displayStats = false;
    m_totalFrames = 0;
    m_lastDrawCalls = 0;
    m_lastDrawnPixels = 0;
    m_damageTracking = true;
    setSurfaceToWindow();
    m_stats = {};
    m_cleanupRunning = true;
}

// --- frame -------------------------------------------------------------------

int Director::addFrameEndHook(std::function<void()> hook) {
    // An empty function would throw when mainLoop calls it, so it is not stored and gets 0.
    if (!hook) return 0;
    m_hooks.push_back({m_nextHookId, std::move(hook)});
    return m_nextHookId++;
}

void Director::removeFrameEndHook(int id) {
    m_hooks.erase(
        std::remove_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; }),
        m_hooks.end());
}

void Director::mainLoop(float dt) {
    // Checked before m_animating, so a requested end goes through even while the animation is
    // stopped. Afterwards m_ended makes further calls return early until reset().
    if (m_purgeRequested) {
        m_purgeRequested = false;
        purge();
        m_ended = true;
        return;
    }
    if (m_ended || !m_animating) return;
    // Negative and NaN frame times both become 0.
    if (!(dt >= 0)) dt = 0;
    ++m_totalFrames;
    m_stats.frame(dt);

    // Switching first lets the new scene get its actions, timers and drawing in this same frame.
    if (m_next) setNextScene();
    m_actionManager.update(dt);
    m_scheduler.update(dt);
    if (TransitionScene* t = runningTransition()) {
        t->advance(dt);
        // Done before drawing, so the frame that ends a transition already shows the incoming
        // scene itself.
        if (t->isFinished()) finishTransition();
    }
    drawScene();

    // Hooks may remove themselves or add others.
    std::vector<std::function<void()>> hooks;
    // The functions are copied, so a hook removed by an earlier one still runs this once, and one
    // added now waits for the next frame.
    for (const Hook& h : m_hooks)
        hooks.push_back(h.function);
    for (auto& h : hooks)
        h();
    AutoreleasePool::current().drain();
    // Render targets let go of in this frame and not taken again go now.
    render_target_pool::dropAll();
    if (m_sceneLeft) {
        // What the scene just left used, and nothing shown now uses, goes.
        m_sceneLeft = false;
        // This comes after the pool is drained, so textures held only by autoreleased objects
        // already count as unused.
        TextureCache::instance().removeUnusedTextures();
    }
}

void Director::drawScene() {
    WindowPresenter& window = WindowPresenter::current();
    window.setWindowPlacement(m_placement);
    // The statistics change every frame and count the frame's own draws.
    if (!m_damageTracking || m_displayStats || !window.keepsWindowPicture()) {
        // Whole drawing bypasses the damage record, which would no longer match the window when
        // tracking resumes.
        m_damage.forget();
        drawWhole(window);
        return;
    }
    const int width = static_cast<int>(m_frameSize.width);
    const int height = static_cast<int>(m_frameSize.height);
    m_damage.draw(
        window, width, height,
        [this](Renderer& r) {
            if (m_running) m_running->visit(r, AffineTransform::identity());
        },
        m_placement);
    m_lastDrawnPixels = m_damage.lastPixels();
    // With no pixels drawn the frame reports 0 draw calls, without asking the device.
    m_lastDrawCalls = m_lastDrawnPixels > 0 ? window.device().drawCalls() : 0;
    window.endFrame();
}

void Director::drawWhole(WindowPresenter& window) {
    const int width = static_cast<int>(m_frameSize.width);
    const int height = static_cast<int>(m_frameSize.height);
    Renderer& renderer = window.device();
    if (m_placement.fillsSurface()) {
        window.beginFrame(width, height);
        if (m_running) m_running->visit(renderer, AffineTransform::identity());
    } else {
        // The bars need the frame's draws: it is recorded and drawn whole.
        m_damage.forget();
        m_damage.draw(
            window, width, height,
            [this](Renderer& r) {
                if (m_running) m_running->visit(r, AffineTransform::identity());
            },
            m_placement);
        // Forgotten before and after: the first forces a whole redraw, the second keeps later
        // frames from building on this one.
        m_damage.forget();
    }
    // Flushed before the count is read, so batched draws are in it; the statistics are drawn
    // afterwards and stay out of their own number.
    renderer.flush();
    m_lastDrawCalls = renderer.drawCalls();
    m_lastDrawnPixels = static_cast<long long>(width) * height;
    if (m_displayStats) m_stats.draw(renderer, m_lastDrawCalls);
    window.endFrame();
}

} // namespace mk
