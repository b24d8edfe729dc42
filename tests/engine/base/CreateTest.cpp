/*
 * Checks the three helpers that make a Ref-derived object and leave it to the autorelease pool.
 * Each test makes Made objects, then reads the pool and a static death counter to see who still
 * holds them. The fixture drains the pool before it zeroes that counter, since objects left over
 * from an earlier test would otherwise die later and be counted in the wrong one.
 */
#include "engine/base/Create.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>

namespace mk {
namespace {

// Counts its deaths; its init says yes unless told to fail.
class Made : public Ref {
public:
    static int deaths;
    bool init(bool succeed = true) {
        inits += 1;
        return succeed;
    }
    bool initWithName(const std::string& n) {
        name = n;
        return !n.empty();
    }
    int inits = 0;
    std::string name;
    int built = 0;

private:
    friend struct detail::Creator;
    Made() = default;
    explicit Made(int b) : built(b) {}
    ~Made() override { ++deaths; }
};
int Made::deaths = 0;

class Create : public ::testing::Test {
protected:
    void SetUp() override {
        AutoreleasePool::current().drain();
        Made::deaths = 0;
    }
};

TEST_F(Create, AnInitThatSucceedsLeavesTheObjectToThePoolUntilTheFrameEnds) {
    Made* made = mk::create<Made>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(made->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::current().contains(made));
    // The pool held the only reference, so made dangles after this drain and only the static
    // counter may be read.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Made::deaths, 1);
}

TEST_F(Create, AnInitThatFailsDestroysTheObjectAtOnceAndGivesNull) {
    // Both counts are taken beforehand because other objects may already be pooled or alive.
    const std::size_t pooled = AutoreleasePool::current().size();
    const std::int64_t live = Ref::liveObjects();
    EXPECT_EQ(mk::create<Made>(false), nullptr);
    EXPECT_EQ(Made::deaths, 1);
    EXPECT_EQ(Ref::liveObjects(), live);
    EXPECT_EQ(AutoreleasePool::current().size(), pooled);
}

TEST_F(Create, AnotherInitGetsTheArguments) {
    Made* named = mk::createWith<Made>(&Made::initWithName, std::string("sprite"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "sprite");
    // Zero shows that the given init ran in place of init(), not after it.
    EXPECT_EQ(named->inits, 0);
    EXPECT_EQ(mk::createWith<Made>(&Made::initWithName, std::string()), nullptr);
    EXPECT_EQ(Made::deaths, 1);
    // A callable taking the object first serves as well.
    Made* viaCall = mk::createWith<Made>([](Made& m, int n) { return m.init(n > 0); }, 3);
    ASSERT_NE(viaCall, nullptr);
    EXPECT_EQ(viaCall->inits, 1);
    AutoreleasePool::current().drain();
    // The empty name cost one death above; the drain adds named and viaCall, so 1 + 2 = 3.
    EXPECT_EQ(Made::deaths, 3);
}

TEST_F(Create, AnObjectMadeWholeByItsConstructorGoesStraightToThePool) {
    Made* made = mk::autoreleased<Made>(7);
    EXPECT_EQ(made->built, 7);
    EXPECT_EQ(made->inits, 0);
    EXPECT_TRUE(AutoreleasePool::current().contains(made));
    AutoreleasePool::current().drain();
    EXPECT_EQ(Made::deaths, 1);
}

} // namespace
} // namespace mk
