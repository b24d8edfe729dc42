#pragma once

#include <string>

// Her skin tone, chosen on the make-up screen and kept in "face_skin" for the
// rest of the run: every screen draws her skin in it. Tone 1 (light) to 4
// (deep brown); each launch starts again from 1.
namespace skin {

inline constexpr int kToneCount = 4;

// The stored tone. A missing, damaged or out-of-range value is logged and
// reads as 1.
int storedTone();
// Whether n is a tone (1-4).
bool isTone(int n);
// Stores tone n; any other n is logged and stores nothing.
void storeTone(int n);

// A picture that shows her skin, as tone `tone` draws it: tone 1 (or a
// picture without skin, or a tone out of range) is the picture as named.
std::string picture(const std::string& name, int tone);

} // namespace skin
