/*
 * A PCG32 generator and the shared instance behind random32() and seedRandom().
 */
#include "engine/base/Random.h"

namespace mk {

void Random::seed_(std::uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to run through its full period.
    m_inc = (seed << 1u) | 1u;
    next();
    m_state += seed;
    next();
}

std::uint32_t Random::next() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

std::uint32_t Random::below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound. For bound 10 it is 6: rejecting 0..5 leaves 4294967290 values, a
    // multiple of 10.
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

float Random::nextFloat() {
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

Random& globalRandom() {
    static Random random;
    return random;
}

std::uint32_t random32() {
    return globalRandom().next();
}

void seedRandom(std::uint64_t seed) {
    globalRandom().seed_(seed);
}

} // namespace mk
