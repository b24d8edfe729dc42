/*
 * Checks reference counting by hand and through the autorelease pool, RefPtr and Array, then the
 * ordering of StringDict. Probe objects add to a counter in the test when they are destroyed, so a
 * death can be seen without touching the dead object. An object from new starts with one
 * reference, which the test must give up itself through release or autorelease.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

struct Probe : Ref {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    // The counter must outlive the probe, because the destructor writes through this pointer.
    int* m_deaths;
};

TEST(AutoreleasePool, DrainReleasesOnceAndKeepsRetainedObjects) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // kept now has two references and the drain takes one, leaving 1; dropped has just its first
    // and dies.
    kept->retain();
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    AutoreleasePool::current().drain(); // nothing left in the pool
    EXPECT_EQ(deaths, 1);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefPtr, HoldsOneReferenceThroughCopiesAndMoves) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        RefPtr<Probe> a(p);
        EXPECT_EQ(p->referenceCount(), 2u);
        RefPtr<Probe> b = a;
        EXPECT_EQ(p->referenceCount(), 3u);
        // The move hands over b's reference, so the count stays at 3.
        RefPtr<Probe> c = std::move(b);
        EXPECT_EQ(p->referenceCount(), 3u);
        a = nullptr;
        EXPECT_EQ(p->referenceCount(), 2u);
        c = c.get(); // self-assignment keeps the object alive
        EXPECT_EQ(p->referenceCount(), 2u);
    }
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Array, HoldsItsElementsAndPicksEveryOneAtRandom) {
    int deaths = 0;
    Array* array = Array::create();
    // The pool will give up the reference from create, so this one keeps the array alive through
    // the drain below.
    array->retain();
    for (int i = 0; i < 3; ++i) {
        auto* p = new Probe(&deaths);
        array->addObject(p);
        // addObject took a reference of its own, so the array is now the sole owner.
        p->release();
    }
    AutoreleasePool::current().drain();
    EXPECT_EQ(deaths, 0);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 200; ++i) {
        Ref* r = array->randomObject();
        for (std::size_t k = 0; k < 3; ++k)
            if (array->objectAtIndex(k) == r) seen[k] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    array->release();
    EXPECT_EQ(deaths, 3);
}

TEST(StringDict, KeepsInsertionOrderAndOverwritesInPlace) {
    StringDict* d = StringDict::create();
    d->set("width", "768");
    d->set("height", "1024");
    // Setting a key again replaces its value but not its place: width stays first and the count
    // stays 2.
    d->set("width", "640");
    ASSERT_EQ(d->count(), 2u);
    EXPECT_EQ(d->items()[0].first, "width");
    EXPECT_EQ(d->items()[0].second, "640");
    EXPECT_EQ(d->get("missing"), "");
    AutoreleasePool::current().drain();
}

} // namespace
} // namespace mk
