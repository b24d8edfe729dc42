#include "engine/base/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace mk {
namespace {

TEST(WorkerTest, JobsRunInTheOrderPostedAwayFromTheFrame) {
    Worker& worker = Worker::instance();
    ASSERT_TRUE(worker.hasThread()) << "the desktop has threads";
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 40; ++i)
        worker.post([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    // Not helping here: the frame goes on while the worker works.
    for (int wait = 0; wait < 500 && worker.waiting() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop gives up after 500 naps of 2 ms, about a second, so this call covers whatever is
    // still unfinished.
    worker.finishAll();
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_NE(threads[i], std::this_thread::get_id());
    }
}

TEST(WorkerTest, AHeldWorkerStartsNothingUntilLetGo) {
    Worker& worker = Worker::instance();
    worker.setHeld(true);
    int ran = 0;
    std::mutex mutex;
    for (int i = 0; i < 3; ++i)
        worker.post([&] {
            std::lock_guard lock(mutex);
            ++ran;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(worker.runHere(5), 0);
    worker.finishAll(); // returns: nothing may start
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran, 0);
    }
    EXPECT_EQ(worker.waiting(), 3u);
    // The hold has to go first: under it finishAll returns with the three jobs still queued.
    worker.setHeld(false);
    worker.finishAll();
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(worker.waiting(), 0u);
}

// A job seen through its handle: one not started can be abandoned (it never
// runs) or run by whoever waits on it; a bounded wait on a held worker gives
// up; the end of a run drops the jobs not started.
TEST(WorkerTest, AJobsHandleWaitsForItAbandonsItOrRunsItHere) {
    Worker& worker = Worker::instance();
    worker.setHeld(true);
    std::atomic<int> ran{0};
    JobHandle dropped = worker.post([&] { ran += 1; });
    JobHandle drained = worker.post([&] { ran += 100; });
    EXPECT_FALSE(dropped.done());
    EXPECT_TRUE(dropped.abandon());
    EXPECT_TRUE(dropped.done());
    EXPECT_FALSE(dropped.ran());
    EXPECT_FALSE(drained.waitFor(0.02)) << "nothing starts while held";
    worker.drain();
    EXPECT_TRUE(drained.done());
    EXPECT_FALSE(drained.ran());
    worker.setHeld(false);
    JobHandle waited = worker.post([&] { ran += 10; });
    waited.wait();
    EXPECT_TRUE(waited.ran());
    EXPECT_FALSE(waited.abandon()) << "too late once it ran";
    EXPECT_EQ(ran.load(), 10);
    EXPECT_EQ(worker.waiting(), 0u);
    EXPECT_TRUE(JobHandle().done()) << "no job is a finished one";
}

} // namespace
} // namespace mk
