#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ViewPlacement.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/detail/FrameDamage.h"
#include "engine/scene/detail/StatsOverlay.h"

#include <functional>
#include <vector>

namespace mk {

class TransitionScene;

// Runs the scenes: one frame per mainLoop call (timers and actions, drawing
// into the window, end-of-frame hooks, draining the autorelease pool).
//
// Scene changes asked for during a frame happen at the start of the next
// one. Replacing a scene exits and cleans up the one it replaces and lets it
// go; pushing keeps the scene beneath alive (entered again only if popped).
// Window points equal frame pixels: there is no design resolution. The
// window is the layout the game sees; the surface is what the host draws on,
// in device pixels, with the window placed in it at a scale of its own (by
// default the window is the surface, 1:1).
class Director {
public:
    static Director* getInstance();

    Size getWinSize() const { return m_frameSize; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }

    // The drawing surface is `pixelWidth` x `pixelHeight` device pixels and
    // the window sits in it at `scale` pixels a point, its top left corner
    // `offsetX`, `offsetY` pixels in. The game's sizes do not change; the next
    // frame is drawn whole. Bad values are refused with a log line.
    void setSurface(int pixelWidth, int pixelHeight, float offsetX, float offsetY, float scale);
    // Back to the surface being the window, 1:1.
    void setSurfaceToWindow();
    const ViewPlacement& getViewPlacement() const { return m_placement; }

    void runWithScene(Scene* scene);
    // Swaps the scene on top of the stack (the pushed one, if any).
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene beneath; ends the director when there is none.
    void popScene();
    // The scene shown; during a transition, the scene coming in.
    Scene* getRunningScene() const;
    std::size_t sceneStackSize() const { return m_stack.size(); }
    // Input is off while a transition runs.
    bool isInTransition() const;

    // Ends the run at the start of the next frame: every scene exits, is
    // cleaned up and let go; isEnded() then tells the host to quit.
    void end();
    bool isEnded() const { return m_ended; }

    // While stopped, mainLoop does nothing: no timer, action or drawing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // How often the host should call mainLoop, in seconds.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }

    // Frame rate and draw calls drawn over the bottom left corner.
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // Frames redraw only the window rectangles that changed since the last
    // one (on by default, when the renderer keeps the window picture); off,
    // every frame is drawn whole. Both give the same pixels.
    void setDamageTracking(bool on);
    bool isDamageTracking() const { return m_damageTracking; }
    // The next frame is drawn whole (for a host that drew over the window).
    void invalidateWindow() { m_damage.forget(); }
    // Window pixels the last frame drew: the whole window for a whole frame,
    // 0 for a frame that changed nothing.
    long long getLastDrawnPixels() const { return m_lastDrawnPixels; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // Draws the running scene into the window (part of mainLoop).
    void drawScene();

    Scheduler* getScheduler() { return &m_scheduler; }
    ActionManager* getActionManager() { return &m_actionManager; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    // Draw calls of the last drawn frame, without the statistics overlay.
    int getLastDrawCalls() const { return m_lastDrawCalls; }

    // Called after drawing in every frame that runs, before the pool drains.
    int addFrameEndHook(std::function<void()> hook);
    void removeFrameEndHook(int id);

    // Lets go of every scene, timer, action and hook and returns to the state
    // of a new director (frame size kept). Hosts call it at shutdown, tests
    // between runs.
    void reset();

private:
    Director() = default;
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    TransitionScene* runningTransition() const;
    void setNextScene();
    void finishTransition();
    void purge();
    void drawWhole(WindowPresenter& window);

    Size m_frameSize{768, 1024};
    ViewPlacement m_placement;
    // The host gave a surface of its own (otherwise it follows the frame size).
    bool m_surfaceSet = false;
    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    // Whether the scene m_next replaces gets cleaned up (replace) or kept (push).
    bool m_cleanupRunning = true;
    bool m_purgeRequested = false;
    // A scene was left this frame: unused pictures leave the cache after it.
    bool m_sceneLeft = false;
    bool m_ended = false;
    bool m_animating = true;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    unsigned m_totalFrames = 0;
    int m_lastDrawCalls = 0;
    bool m_damageTracking = true;
    long long m_lastDrawnPixels = 0;
    detail::FrameDamage m_damage;
    Scheduler m_scheduler;
    ActionManager m_actionManager;
    detail::StatsOverlay m_stats;
    struct Hook {
        int id;
        std::function<void()> function;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
};

} // namespace mk
