#pragma once

#include "engine/base/Ref.h"

namespace mk {

class Node;

// Something a node does over time. The action manager steps each running
// action once a frame with the frame time; actions made of others (sequence,
// spawn) drive their parts through update(progress).
//
// Every action is created with `X::create(...)` (autoreleased) and may be run
// on one node at a time; run a clone() on a second node.
class Action : public Ref {
public:
    virtual Action* clone() const = 0;

    // Records the target and its starting state. Called by the action manager
    // (or the owning composite) when the action starts.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    // Puts the target into the state at `progress` (0 start, 1 end).
    virtual void update(float progress);

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;

private:
    int m_tag = -1;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;

    // Frame time past the end on the step that finished the action, which a
    // sequence or repeat hands on to what follows.
    virtual double leftover() const = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    float m_duration;
};

// Runs over its duration: it is done exactly when the summed frame times reach
// the duration, and update(1) then leaves the target exactly at the end state.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double leftover() const override;
    double getElapsed() const { return m_elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    double m_elapsed = 0;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    double leftover() const override { return m_leftover; }
    // Does the action's work; instant actions do it once per start.
    void update(float progress) override;
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool m_done = false;
    bool m_executed = false;
    double m_leftover = 0;
};

} // namespace mk
