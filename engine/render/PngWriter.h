#pragma once

#include <cstdint>
#include <string>

namespace mk {

// Writes w x h RGBA8 pixels as a PNG file, tuned for speed over size (a window
// capture has to save within a frame or two). keepAlpha=false writes RGB by
// skipping every fourth byte on the fly; bottomRowFirst=true takes rows in GL
// read-back order and still writes the picture upright. No copy of the pixels
// is made. False, with a log line, when the file cannot be written.
bool encodePNG(const std::string& path, int w, int h, const std::uint8_t* rgba, bool keepAlpha,
               bool bottomRowFirst);

// The same into a fresh temporary beside `path`, named as
// files::temporaryName gives, written whole and synced to the device; the
// caller gives it its name (without replacing anything, for a picture that
// must never be lost). The temporary's path, or empty with a log line (and
// nothing left behind).
std::string encodePNGTemporary(const std::string& path, int w, int h, const std::uint8_t* rgba,
                               bool keepAlpha, bool bottomRowFirst);

} // namespace mk
