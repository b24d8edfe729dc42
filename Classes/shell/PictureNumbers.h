#pragma once

#include <string>

// The numbered pictures the game writes in the writable folder,
// "<prefix><n>.png", count with a stored counter, but the folder has the last
// word: a counter that is missing, damaged or below what the folder holds (a
// settings file lost or replaced, a backup restored) counts on from the
// highest such picture there, logged, so no picture is ever overwritten.
namespace picture_numbers {

inline constexpr int kLargest = 999'999'999;

// The number the next picture gets, from the counter `key` (stored again
// when the folder moved it on); 0, logged, when no number is left.
int next(const char* key, const char* prefix);
// "<prefix><n>.png".
std::string fileName(const char* prefix, int n);
// The n of "<prefix><n>.png" (1 .. kLargest), or 0 for any other name.
int numberOf(const std::string& name, const char* prefix);
// The highest "<prefix><n>.png" in the writable folder, or 0.
int highestOnDisk(const char* prefix);

} // namespace picture_numbers
