#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/detail/TimeEpsilon.h"

#include <algorithm>

namespace mk {

struct Scheduler::Timer {
    std::string key;
    TimerCallback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned fired = 0;
    double elapsed = 0;
    bool waitingForDelay = false;
    // Set when the timer leaves the scheduler, so that a copy taken for the
    // current update does not fire it again.
    bool cancelled = false;

    // True when the timer has run its course.
    bool advance(double dt, const Ref* target);
};

bool Scheduler::Timer::advance(double dt, const Ref* target) {
    elapsed += dt;
    double due = waitingForDelay ? delay : interval;
    if (elapsed + detail::kTimeEpsilon < due) return false;

    // At most one call per frame: after a long stall a fast timer does not
    // fire a burst. The leftover still counts towards the next expiry.
    double since = elapsed;
    elapsed = std::clamp(elapsed - due, 0.0, interval);
    waitingForDelay = false;
    ++fired;
    bool done = repeat != kRepeatForever && fired > repeat;
    if (done) cancelled = true; // before the call, which may schedule the key anew
    RefPtr<Ref> keepAlive(const_cast<Ref*>(target));
    // No copy of the callback needed: update() holds this timer for the call,
    // and scheduling its key again never swaps a live timer's callback.
    callback(static_cast<float>(since));
    return done;
}

Scheduler::Entry* Scheduler::find(const Ref* target) {
    for (Entry& e : m_entries)
        if (e.target == target) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Ref* target) const {
    for (const Entry& e : m_entries)
        if (e.target == target) return &e;
    return nullptr;
}

void Scheduler::removeEntry(const Ref* target) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [target](const Entry& e) { return e.target == target; });
    if (it == m_entries.end()) return;
    for (auto& t : it->timers)
        t->cancelled = true;
    m_entries.erase(it);
}

void Scheduler::schedule(TimerCallback callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!target || !callback) {
        log("Scheduler: timer \"%s\" needs a target and a callback; ignored", key.c_str());
        return;
    }
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(Entry{target, paused, {}});
        entry = &m_entries.back();
    }
    for (auto& t : entry->timers) {
        if (t->key == key && !t->cancelled) {
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    Entry* entry = find(target);
    if (!entry) return;
    auto& timers = entry->timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->key == key) {
            (*it)->cancelled = true;
            timers.erase(it);
            break;
        }
    }
    if (timers.empty()) removeEntry(target);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    removeEntry(target);
}

void Scheduler::unscheduleAll() {
    for (Entry& e : m_entries)
        for (auto& t : e.timers)
            t->cancelled = true;
    m_entries.clear();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const Entry* entry = find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return t->key == key && !t->cancelled; });
}

void Scheduler::pauseTarget(const Ref* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries)
        n += e.timers.size();
    return n;
}

void Scheduler::update(float dt) {
    // Work on a copy: callbacks add, cancel and destroy timers and targets.
    struct Due {
        Ref* target;
        std::shared_ptr<Timer> timer;
    };
    std::vector<Due> due;
    for (const Entry& e : m_entries) {
        if (e.paused) continue;
        for (const auto& t : e.timers)
            due.push_back({e.target, t});
    }
    for (Due& d : due) {
        if (d.timer->cancelled) continue;
        // A callback earlier in this frame may have paused the target.
        if (const Entry* e = find(d.target); !e || e->paused) continue;
        if (d.timer->advance(dt, d.target)) {
            // Finished: drop it unless the callback already replaced it.
            if (Entry* e = find(d.target)) {
                auto& timers = e->timers;
                timers.erase(std::remove(timers.begin(), timers.end(), d.timer), timers.end());
                if (timers.empty()) removeEntry(d.target);
            }
        }
    }
}

} // namespace mk
