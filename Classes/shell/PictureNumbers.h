#pragma once

#include <string>

// The numbered pictures the game writes in the writable folder,
// "<prefix><n>.png", count with a stored counter. A counter that cannot be
// right (below 1, or too large to count on) is damaged: it is logged and
// counting starts again just past the highest such picture already there, so
// no picture is overwritten.
namespace picture_numbers {

inline constexpr int kLargest = 999'999'999;

// The number the next picture gets, from the counter `key`.
int next(const char* key, const char* prefix);
// "<prefix><n>.png".
std::string fileName(const char* prefix, int n);
// One past the highest "<prefix><n>.png" in the writable folder, or 1.
int pastHighestOnDisk(const char* prefix);

} // namespace picture_numbers
