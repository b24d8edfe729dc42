/*
 * Recognises PNG and JPEG data by its leading bytes and reads the picture's width and height from
 * the headers without decoding any pixels. The size reader first asks the format check which
 * layout to expect, then takes big-endian fields out of it. Width and height are written only when
 * it returns true.
 */
#include "engine/render/platform/PictureCodec.h"

#include <algorithm>
#include <cstring>

namespace mk::detail {

PictureFormat sniffPictureFormat(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data && size >= sizeof png && std::memcmp(data, png, sizeof png) == 0)
        return PictureFormat::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

namespace {
std::uint32_t bigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}
} // namespace

bool sniffPictureSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    switch (sniffPictureFormat(data, size)) {
    case PictureFormat::Png:
        // The IHDR chunk comes first: width and height at bytes 16 and 20.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        // The field is an unsigned 32-bit number; the cap keeps the cast to int positive, so
        // 0xffffffff comes out as 1073741824 and not as -1.
        width = static_cast<int>(std::min<std::uint32_t>(bigEndian(data + 16, 4), 1u << 30));
        height = static_cast<int>(std::min<std::uint32_t>(bigEndian(data + 20, 4), 1u << 30));
        return true;
    case PictureFormat::Jpeg:
        // Segment by segment to the frame header (SOF0..SOF15 but DHT, JPG, DAC).
        for (std::size_t at = 2; at + 9 <= size;) {
            if (data[at] != 0xff) return false;
            const std::uint8_t marker = data[at + 1];
            // Extra 0xff bytes may pad a marker; moving on by one ends at the last of them, right
            // before the marker code.
            if (marker == 0xff) {
                ++at;
                continue;
            }
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                marker != 0xcc) {
                // Marker (2 bytes), length (2) and sample precision (1) come before the height,
                // hence offsets 5 and 7; the loop bound of at + 9 covers the last byte read.
                height = static_cast<int>(bigEndian(data + at + 5, 2));
                width = static_cast<int>(bigEndian(data + at + 7, 2));
                return true;
            }
            if (marker == 0xd9 || marker == 0xda) return false;
            // The length counts its own two bytes but not the marker's: a length of 16 moves on by
            // 18.
            at += 2 + bigEndian(data + at + 2, 2);
        }
        return false;
    default:
        return false;
    }
}

} // namespace mk::detail
