#pragma once

#include <cstdint>

namespace mk {

// Seedable 32-bit source (PCG32). One process-wide instance serves the game;
// `--seed` makes a scripted run repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { seed_(seed); }
    void seed_(std::uint64_t seed);
    std::uint32_t next();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);
    // Uniform in [0, 1).
    float nextFloat();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

Random& globalRandom();
std::uint32_t random32();
void seedRandom(std::uint64_t seed);

} // namespace mk
