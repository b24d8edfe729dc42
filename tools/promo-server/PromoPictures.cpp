/*
 * Computes pictures pixel by pixel in RGBA buffers and encodes them as PNG in memory with libpng.
 * writeSamplePicture hashes the name, takes its colours from the hash and lays the shapes over
 * each other from back to front, so the same name and size give the same pixels again.
 * stripedPicture fills a fixed pattern. Both pass their buffer to encodeRgbaPng, which answers a
 * failure with an empty string.
 */
#include "PromoPictures.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace promo {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb hue(float h) {
    h = h - std::floor(h);
    float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    auto c = [](float v) { return std::fmin(1.f, std::fmax(0.f, v)); };
    return {c(r), c(g), c(b)};
}

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// 32-bit FNV-1a; the multiplication is meant to wrap. Going through unsigned char keeps the hash
// of non-ASCII names the same whether or not plain char is signed.
std::uint32_t fnv(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Inside a five-pointed star of outer radius r around (0, 0)?
bool inStar(float x, float y, float r) {
    // y grows downwards in the picture, so the quarter turn puts angle 0 straight up and one point
    // of the star at the top.
    float a = std::atan2(y, x) + static_cast<float>(M_PI) / 2;
    float d = std::sqrt(x * x + y * y);
    float seg = static_cast<float>(2 * M_PI / 5);
    float t = std::fmod(std::fabs(a), seg) / seg; // 0..1 across one point
    // The edge lies at r on a point (t = 0 or 1) and at 0.45 r midway between two (t = 0.5). It is
    // symmetric around 0.5, so taking fabs of a negative angle does not distort the star.
    float edge = r * (0.45f + 0.55f * std::fabs(1 - 2 * t));
    return d < edge;
}

} // namespace

bool writeSamplePicture(const std::string& path, const std::string& seedName, int size) {
    const std::uint32_t h = fnv(seedName);
    // Each colour uses its own byte of the hash. The added offsets may pass 1, which hue wraps.
    const Rgb top = hue((h & 0xff) / 255.f), bottom = hue(((h >> 8) & 0xff) / 255.f + 0.3f);
    const Rgb starColour = hue(((h >> 16) & 0xff) / 255.f + 0.5f);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float c = size / 2.f, radius = size * 0.42f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres: at size 256, x runs from -127.5 to
            // 127.5, so the shapes sit exactly in the middle.
            float fx = x - c + 0.5f, fy = y - c + 0.5f;
            float d = std::sqrt(fx * fx + fy * fy);
            Rgb p = mix(top, bottom, static_cast<float>(y) / size);
            if (((x + y) / 16) % 2 == 0) p = mix(p, {1, 1, 1}, 0.15f); // soft stripes
            if (d < radius) p = mix(p, {1, 1, 1}, 0.75f);              // a light disc
            if (inStar(fx, fy, radius * 0.8f)) p = starColour;
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            o[0] = static_cast<std::uint8_t>(p.r * 255);
            o[1] = static_cast<std::uint8_t>(p.g * 255);
            o[2] = static_cast<std::uint8_t>(p.b * 255);
            // Rounded corners: transparent outside a rounded square.
            float qx = std::fmax(std::fabs(fx) - (c - 24), 0.f),
                  qy = std::fmax(std::fabs(fy) - (c - 24), 0.f);
            // At size 256 the corner pixel is 23.5 past the inner square both ways, a distance of
            // about 33, so it is transparent; the middle of an edge is at 23.5 and stays opaque.
            o[3] = std::sqrt(qx * qx + qy * qy) > 24 ? 0 : 255;
        }
    }

    const std::string bytes = encodeRgbaPng(size, size, rgba);
    // Checked before the file is opened, so a failed encoding leaves an existing picture as it
    // was.
    if (bytes.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    return f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

std::string encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The rows below are read straight from `rgba` by offset, so its size must match exactly.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng reports an error by jumping back to this setjmp, so a
    // failure in the calls below ends in this branch, which frees both structs.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rgba[static_cast<std::size_t>(y) * width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string stripedPicture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // i % width is the column, so the stripes are vertical and 64 pixels wide. A zero size skips
    // the loop, and with it the division, and yields an empty string.
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        const bool stripe = (i % static_cast<std::size_t>(width)) / 64 % 2 == 0;
        rgba[i * 4 + 0] = stripe ? 240 : 60;
        rgba[i * 4 + 1] = 90;
        rgba[i * 4 + 2] = stripe ? 160 : 200;
        rgba[i * 4 + 3] = 255;
    }
    return encodeRgbaPng(width, height, rgba);
}

} // namespace promo
