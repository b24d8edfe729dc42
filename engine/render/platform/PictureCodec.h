#pragma once

// Picture decoding behind one small interface; one implementation per platform
// library (libpng and libjpeg on the desktop).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk::detail {

enum class PictureFormat { Unknown, Png, Jpeg };

PictureFormat sniffPictureFormat(const std::uint8_t* data, std::size_t size);

// A picture's width and height from the start of its file (PNG's header,
// JPEG's frame marker), without decoding it; false when they are not there.
bool sniffPictureSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // RGBA8, straight alpha, top row first.
    std::vector<std::uint8_t> rgba;
};

// False with a log line on broken data or a picture wider or taller than maxSide.
bool decodePng(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out);

} // namespace mk::detail
