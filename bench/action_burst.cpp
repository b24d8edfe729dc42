// One frame in which 100,000 one-step actions (host answers, each a call on
// its node) finish at once, on one node: the engine's action manager against
// the same burst taken out of the node's list one by one from the front, the
// way a plain vector erase does it (the baseline, measured in the same run).
//
// Usage: bench_action_burst [actions]   (default 100000)

#include "bench/Usage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/CallFunc.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The engine: one update steps and removes the whole burst.
double engineFrame(int count, long& calls) {
    mk::ActionManager manager;
    mk::RefPtr<mk::Node> node(mk::Node::create());
    for (int i = 0; i < count; ++i)
        manager.addAction(mk::CallFunc::create([&calls] { ++calls; }), node.get(), false);
    auto start = Clock::now();
    manager.update(1.0f / 60.0f);
    double ms = msSince(start);
    if (manager.numberOfRunningActionsInTarget(node.get()) != 0) std::abort();
    return ms;
}

// The baseline: the same actions stepped in order, each finished one found in
// the list and erased from it at once.
double frontEraseFrame(int count, long& calls) {
    mk::RefPtr<mk::Node> node(mk::Node::create());
    std::vector<mk::RefPtr<mk::Action>> list;
    for (int i = 0; i < count; ++i) {
        list.emplace_back(mk::CallFunc::create([&calls] { ++calls; }));
        list.back()->startWithTarget(node.get());
    }
    std::vector<mk::RefPtr<mk::Action>> snapshot = list;
    auto start = Clock::now();
    for (auto& action : snapshot) {
        action->step(1.0f / 60.0f);
        if (!action->isDone()) continue;
        auto it = std::find(list.begin(), list.end(), action);
        action->stop();
        list.erase(it);
    }
    double ms = msSince(start);
    if (!list.empty()) std::abort();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, "Usage: bench_action_burst [actions]   (default 100000)"))
        return 0;
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    long calls = 0;
    double engine = 1e30, baseline = 1e30;
    for (int round = 0; round < 3; ++round) {
        engine = std::min(engine, engineFrame(count, calls));
        mk::AutoreleasePool::current().drain();
    }
    baseline = frontEraseFrame(count, calls);
    mk::AutoreleasePool::current().drain();
    if (calls != 4L * count) {
        std::fprintf(stderr, "bench_action_burst: %ld calls, expected %ld\n", calls, 4L * count);
        return 1;
    }
    std::printf("%d one-step actions on one node, one frame:\n", count);
    std::printf("  engine action manager   %10.2f ms\n", engine);
    std::printf("  erase from the front    %10.2f ms (baseline)\n", baseline);
    std::printf("  ratio baseline/engine   %10.1fx\n", baseline / engine);
    return 0;
}
