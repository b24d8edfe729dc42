#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mk {

using TimerCallback = std::function<void(float dt)>;

// Repeat count meaning "until cancelled".
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

// Timers keyed by (target, key). Nodes schedule through their own methods,
// which pause their timers while they are outside the running scene; other
// objects may schedule here directly with any Ref as the target.
//
// Timing on a fixed clock is exact: a timer of interval 0.5 s scheduled
// between frames fires in the 30th frame of 1/60 s after it. Time left over
// past an expiry counts towards the next one.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (0: every frame), `repeat` more
    // times after the first (kRepeatForever: until cancelled); the first call
    // comes `delay` seconds after scheduling, or `interval` when delay is 0.
    // Scheduling a key the target already has changes only its interval.
    // `paused` applies when the target has no timer yet.
    void schedule(TimerCallback callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    std::size_t timerCount() const;

    // Advances every timer of every target that is not paused. Callbacks may
    // schedule, cancel and destroy freely; a timer made during this call first
    // counts time in the next one.
    void update(float dt);

private:
    struct Timer;
    struct Entry {
        Ref* target = nullptr;
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
    };

    Entry* find(const Ref* target);
    const Entry* find(const Ref* target) const;
    void removeEntry(const Ref* target);

    std::vector<Entry> m_entries;
};

} // namespace mk
