#pragma once

// Picture decoding behind one small interface; one implementation per platform
// library (libpng and libjpeg on the desktop).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk::detail {

enum class PictureFormat { Unknown, Png, Jpeg };

PictureFormat sniffPictureFormat(const std::uint8_t* data, std::size_t size);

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
