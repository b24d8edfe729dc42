/*
 * Turns encoded bytes, a file or raw RGBA into one block of pixels kept with its width and height.
 * A file is read whole into memory and then takes the same path as bytes, where the leading bytes
 * pick the PNG or JPEG decoder. One limit on the side length, shared by the whole program, caps
 * each way in. The members are written only after success, so a failed load leaves the earlier
 * picture in place.
 */
#include "engine/render/Image.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/platform/PictureCodec.h"

#include <fstream>

namespace mk {

namespace {
int g_maxSide = Image::kDefaultMaxSide;
} // namespace

// Zero or less brings back the default. Pictures already loaded are not checked again.
void Image::setMaxSide(int pixels) {
    g_maxSide = pixels > 0 ? pixels : kDefaultMaxSide;
}

int Image::maxSide() {
    return g_maxSide;
}

bool Image::initWithData(const std::uint8_t* data, std::size_t size) {
    return initWithData(data, size, g_maxSide);
}

bool Image::initWithData(const std::uint8_t* data, std::size_t size, int maxSide) {
    // The argument can only tighten the limit: with 8192 set, 2048 is kept, while 0 or 10000
    // becomes 8192.
    if (maxSide <= 0 || maxSide > g_maxSide) maxSide = g_maxSide;
    if (!data || size == 0) {
        log("Image: no picture data");
        return false;
    }
    detail::DecodedPicture picture;
    bool ok = false;
    switch (detail::sniffPictureFormat(data, size)) {
    case detail::PictureFormat::Png:
        ok = detail::decodePng(data, size, maxSide, picture);
        break;
    case detail::PictureFormat::Jpeg:
        ok = detail::decodeJpeg(data, size, maxSide, picture);
        break;
    case detail::PictureFormat::Unknown:
        log("Image: the data is neither PNG nor JPEG (%zu bytes)", size);
        return false;
    }
    if (!ok) return false;
    m_width = picture.width;
    m_height = picture.height;
    m_pixels = std::move(picture.rgba);
    return true;
}

bool Image::sizeOfFile(const std::string& fullPath, int& width, int& height) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    // A JPEG's frame header can follow long metadata.
    std::vector<std::uint8_t> head(std::size_t{1} << 16);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short file ends the read early, so gcount, not the buffer's size, tells how many bytes are
    // real.
    return detail::sniffPictureSize(head.data(), static_cast<std::size_t>(in.gcount()), width,
                                    height);
}

bool Image::initWithFile(const std::string& fullPath) {
    // Bounded so that a bogus file cannot take all memory before decoding starts.
    auto data = files::readAll(fullPath, std::size_t{256} << 20);
    if (!data) return false;
    if (!initWithData(data->data(), data->size())) {
        log("Image: cannot decode %s", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<std::uint8_t> rgba) {
    // Sign is tested before the casts, which would turn a negative side into a huge count. 2 x 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 || width > g_maxSide || height > g_maxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Image: %d x %d RGBA pixels with %zu bytes refused", width, height, rgba.size());
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

} // namespace mk
