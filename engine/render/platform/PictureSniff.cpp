/*
 * Tells PNG from JPEG by the leading bytes alone; null data, or fewer bytes than a signature
 * needs, matches neither and gives Unknown.
 */
#include "engine/render/platform/PictureCodec.h"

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

} // namespace mk::detail
