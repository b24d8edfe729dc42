#pragma once

namespace mk::detail {

// Frame times add up with rounding error; a duration counts as reached when
// the elapsed time is within this much of it, so that 60 frames of 1/60 s make
// exactly one second.
inline constexpr double kTimeEpsilon = 1e-5;

} // namespace mk::detail
