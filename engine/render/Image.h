#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mk {

// A decoded picture: RGBA8, straight alpha, top row first. PNG and JPEG are
// recognised by their first bytes, whatever the file is called.
class Image {
public:
    static constexpr int kDefaultMaxSide = 8192;

    // Pictures wider or taller than this are refused (with a log line) before
    // any pixel memory is taken.
    static void setMaxSide(int pixels);
    static int maxSide();

    bool initWithData(const std::uint8_t* data, std::size_t size);
    // The same with a tighter limit for this one picture (pictures from the
    // network): wider or taller than maxSide, or than maxSide(), is refused.
    bool initWithData(const std::uint8_t* data, std::size_t size, int maxSide);
    bool initWithFile(const std::string& fullPath);
    // The width and height a picture file says it has, read from its first
    // bytes, without decoding it; false when it is not a picture we read.
    static bool sizeOfFile(const std::string& fullPath, int& width, int& height);
    // Takes w*h*4 bytes of RGBA, top row first.
    bool initWithRGBA(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    bool empty() const { return m_pixels.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace mk
