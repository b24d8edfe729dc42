/*
 * Chooses one number and seeds the game's random source with it; the clock reading matters only
 * when the options fix no seed.
 */
#include "host/common/LaunchSeed.h"

#include "engine/base/Random.h"

#include <chrono>

namespace host {

namespace {

// SplitMix64's finaliser: neighbouring clock readings land far apart.
std::uint64_t mixed(std::uint64_t x) {
    // Unsigned arithmetic wraps modulo 2^64 and each step can be undone, so two different readings
    // never give the same result.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

std::uint64_t launchSeed(const Options& options, std::uint64_t clockNanos) {
    if (options.seedGiven) return options.seed;
    if (options.monkey) return options.monkeySeed; // the whole run repeats
    return mixed(clockNanos);
}

void seedGameRandom(const Options& options) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    mk::seedRandom(launchSeed(
        options, static_cast<std::uint64_t>(
                     std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())));
}

} // namespace host
