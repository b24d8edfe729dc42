#pragma once

#include "host/common/Options.h"

#include <cstdint>

namespace host {

// The seed of the game's random source for this launch: `--seed N` as given
// (a run that repeats), else the monkey's seed for a monkey run, else one
// drawn from the clock, so that each launch picks its promotion anew.
// `clockNanos` is the wall clock in nanoseconds; it is mixed so that launches
// close in time still get seeds far apart.
std::uint64_t launchSeed(const Options& options, std::uint64_t clockNanos);

// Seeds the game's random source with launchSeed(options, now).
void seedGameRandom(const Options& options);

} // namespace host
