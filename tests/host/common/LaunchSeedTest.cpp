// The game's random source at launch: repeatable with --seed, and otherwise
// drawn anew at each launch so that the promotion's pick varies.
#include "host/common/LaunchSeed.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Values.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

Options parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "makeover");
    std::string error;
    std::optional<Options> o = parseOptions(static_cast<int>(args.size()), args.data(), error);
    EXPECT_TRUE(o.has_value()) << error;
    return o.value_or(Options{});
}

// What the promotion does with the source: one title drawn from the feed's.
std::string pickedTitle() {
    mk::Array* titles = mk::Array::create();
    for (const char* t : {"Nail Salon", "Hair Salon", "Pet Spa", "Bakery", "Wedding"})
        titles->addObject(mk::String::create(t));
    std::string picked = static_cast<mk::String*>(titles->randomObject())->getString();
    mk::AutoreleasePool::current().drain(); // as at the end of a frame
    return picked;
}

TEST(LaunchSeed, AGivenSeedRepeatsWhateverTheClockSays) {
    struct Case {
        const char* what;
        std::vector<const char*> args;
        std::uint64_t seed;
    } const cases[] = {
        {"--seed", {"--seed", "7"}, 7},
        {"--monkey", {"--monkey", "5"}, 5},
        {"--seed over --monkey", {"--monkey", "5", "--seed", "7"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Options o = parsed(c.args);
        EXPECT_EQ(launchSeed(o, 1), c.seed);
        EXPECT_EQ(launchSeed(o, 1'800'000'000'000'000'000ULL), c.seed);
    }
}

// Without --seed, launches a second, a millisecond or a microsecond apart each
// pick every title about as often (5 titles, 5000 launches: 1000 each).
TEST(LaunchSeed, WithoutASeedEachLaunchPicksAnyTitleAlike) {
    const Options o = parsed({"--headless"});
    for (const std::uint64_t apart : {1'000'000'000ULL, 1'000'000ULL, 1'000ULL}) {
        SCOPED_TRACE(apart);
        std::map<std::string, int> picks;
        const std::uint64_t start = 1'766'620'800'000'000'000ULL; // a winter's day
        for (std::uint64_t launch = 0; launch < 5000; ++launch) {
            mk::seedRandom(launchSeed(o, start + launch * apart));
            ++picks[pickedTitle()];
        }
        ASSERT_EQ(picks.size(), 5u);
        for (const auto& [title, count] : picks)
            EXPECT_NEAR(count, 1000, 120) << title;
    }
}

// The hosts' call: two launches without --seed draw differently; two with the
// same --seed draw the same.
TEST(LaunchSeed, TheHostsSeedFromTheClockUnlessGivenASeed) {
    auto firstDraws = [](const Options& o) {
        seedGameRandom(o);
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < 4; ++i)
            draws.push_back(mk::random32());
        return draws;
    };
    const Options plain = parsed({"--headless"});
    EXPECT_NE(firstDraws(plain), firstDraws(plain));
    const Options seeded = parsed({"--headless", "--seed", "3"});
    EXPECT_EQ(firstDraws(seeded), firstDraws(seeded));
}

} // namespace
} // namespace host
