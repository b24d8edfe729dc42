#pragma once

#include <functional>

namespace mk {
class Node;
class Scene;
} // namespace mk
class ScreenGate;
enum class ScreenId;

// How a makeover screen goes: its goodbye to the host, leaving for another
// scene exactly once, and starting afresh (a fresh copy of the screen pushed
// over it, this one letting go of everything it held).
class ScreenExit {
public:
    // `screenName` is the name the screen reports to analytics.
    explicit ScreenExit(const char* screenName) : m_screenName(screenName) {}
    const char* screenName() const { return m_screenName; }

    // "finishFlurry" with the screen's name.
    void sayGoodbye() const;
    // Marks the screen leaving and replaces the running scene, through the
    // 1 s fade, with the screen `next` once its pictures are ready. False when
    // no scene comes of it.
    bool leaveFor(ScreenGate& gate, ScreenId next) const;
    // Starts the screen over: marks it leaving and not ready, lets go of what
    // it holds (`letGo` empties its parts; its actions, timers and children
    // go with cleanup), then pushes the scene `makeFresh` builds. The
    // screen's scene stays beneath, empty, for the rest of the run.
    void startAfresh(ScreenGate& gate, mk::Node* screen, const std::function<void()>& letGo,
                     mk::Scene* (*makeFresh)()) const;

private:
    const char* m_screenName;
};
