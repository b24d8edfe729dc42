/*
 * Builds PNG and JPEG data in memory or in temporary files, decodes it through Image and checks
 * size and pixels, or checks that bad input is refused with a log line and no picture. Encoding is
 * tested by decoding the result again, and also for how it treats links and blocked names on disk.
 * Decoded pixels are RGBA, four bytes each, top row first. The size limit is global state shared
 * by the tests, so a test that lowers it puts the default back.
 */
#include "engine/render/Image.h"
#include "PictureFiles.h"
#include "RenderTestSupport.h"
#include "engine/render/PngWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace mk::test {
namespace {

// A file that cannot be opened gives an empty vector and no error, so callers check the write
// before they read.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct PngCase {
    const char* name;
    PngSpec spec;
    std::vector<Color4B> expected; // 4 x 2, top row first
};

// Splits each value into its low and high byte. The samples used below are multiples of 257, whose
// two bytes are equal: 257 x 10 is 2570, or 10 and 10. The expected 8 bit value is therefore the
// multiplier.
std::vector<std::uint8_t> le16(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v & 0xff));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

TEST(ImageTest, DecodesEveryPngLayoutToRgba) {
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    std::vector<std::uint8_t> rgb16 =
        le16({0, 257 * 10, 65535, 257 * 20, 257 * 30, 257 * 40, 257 * 50, 257 * 60, 257 * 70,
              257 * 80, 257 * 90, 257 * 100});
    // The twelve samples make one row of four RGB pixels and the picture needs two. The copy is
    // needed because a vector may not insert a range of itself: growing could move the elements
    // being read.
    const std::vector<std::uint8_t> rgb16b = rgb16;
    rgb16.insert(rgb16.end(), rgb16b.begin(), rgb16b.end());
    // Layouts without alpha must come out with alpha 255. In the grey case the sample marked
    // transparent turns clear in both places it occurs. The palette case gives alpha for its first
    // two entries only, and the other two stay opaque.
    const PngCase cases[] = {
        {"grey, 1 bit",
         {4, 2, PNG_COLOR_TYPE_GRAY, 1, {0xa0, 0x50}},
         {{255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255}}},
        {"grey 8 bit, one grey transparent",
         {4, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 50, 100, 150, 200, 250, 0, 7}, {}, {}, 0},
         {{0, 0, 0, 0},
          {50, 50, 50, 255},
          {100, 100, 100, 255},
          {150, 150, 150, 255},
          {200, 200, 200, 255},
          {250, 250, 250, 255},
          {0, 0, 0, 0},
          {7, 7, 7, 255}}},
        {"grey and alpha",
         {4,
          2,
          PNG_COLOR_TYPE_GRAY_ALPHA,
          8,
          {10, 0, 20, 64, 30, 128, 40, 255, 50, 1, 60, 2, 70, 3, 80, 4}},
         {{10, 10, 10, 0},
          {20, 20, 20, 64},
          {30, 30, 30, 128},
          {40, 40, 40, 255},
          {50, 50, 50, 1},
          {60, 60, 60, 2},
          {70, 70, 70, 3},
          {80, 80, 80, 4}}},
        {"palette, 2 bit, with transparency",
         {4, 2, PNG_COLOR_TYPE_PALETTE, 2, {0x1b, 0xe4}, palette, {255, 100}},
         {{255, 0, 0, 255},
          {0, 255, 0, 100},
          {0, 0, 255, 255},
          {9, 9, 9, 255},
          {9, 9, 9, 255},
          {0, 0, 255, 255},
          {0, 255, 0, 100},
          {255, 0, 0, 255}}},
        {"RGB 16 bit",
         {4, 2, PNG_COLOR_TYPE_RGB, 16, rgb16},
         {{0, 10, 255, 255},
          {20, 30, 40, 255},
          {50, 60, 70, 255},
          {80, 90, 100, 255},
          {0, 10, 255, 255},
          {20, 30, 40, 255},
          {50, 60, 70, 255},
          {80, 90, 100, 255}}},
        {"RGBA 16 bit",
         {4, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16,
          le16({257, 514, 771, 0, 0, 0, 0, 65535, 65535, 0, 0, 257 * 128, 0, 0, 65535, 65535,
                257, 514, 771, 0, 0, 0, 0, 65535, 65535, 0, 0, 257 * 128, 0, 0, 65535, 65535})},
         {{1, 2, 3, 0},
          {0, 0, 0, 255},
          {255, 0, 0, 128},
          {0, 0, 255, 255},
          {1, 2, 3, 0},
          {0, 0, 0, 255},
          {255, 0, 0, 128},
          {0, 0, 255, 255}}},
        {"RGB 8 bit, interlaced",
         {4,
          2,
          PNG_COLOR_TYPE_RGB,
          8,
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
          {},
          {},
          -1,
          true},
         {{1, 2, 3, 255},
          {4, 5, 6, 255},
          {7, 8, 9, 255},
          {10, 11, 12, 255},
          {13, 14, 15, 255},
          {16, 17, 18, 255},
          {19, 20, 21, 255},
          {22, 23, 24, 255}}},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = makePng(c.spec);
        Image image;
        ASSERT_TRUE(image.initWithData(data.data(), data.size()));
        ASSERT_EQ(image.width(), 4);
        ASSERT_EQ(image.height(), 2);
        ASSERT_EQ(image.pixels().size(), 4u * 2 * 4);
        // Pixel i starts at byte i x 4, so 0 to 3 are the top row and 4 to 7 the bottom one.
        for (std::size_t i = 0; i < 8; ++i) {
            const auto* p = &image.pixels()[i * 4];
            EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), c.expected[i])
                << "pixel " << i << " is " << describe({p[0], p[1], p[2], p[3]});
        }
    }
}

TEST(ImageTest, EncodedPngDecodesBackExactly) {
    const int w = 7, h = 5;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4);
    // Overflow past 255 is meant to wrap. A row is 28 bytes and 28 x 37 leaves 12 modulo 256, so
    // each row starts 12 higher than the one before and swapped rows cannot pass as equal.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (bool bottomFirst : {false, true}) {
        SCOPED_TRACE(bottomFirst ? "bottom row first" : "top row first");
        const std::string path = tempPath("roundtrip.png");
        ASSERT_TRUE(encodePNG(path, w, h, rgba.data(), true, bottomFirst));
        const auto data = readFile(path);
        Image image;
        ASSERT_TRUE(image.initWithData(data.data(), data.size()));
        for (int y = 0; y < h; ++y) {
            // With the bottom row first, decoded row 0 must equal the last row of the buffer,
            // index 4.
            const int source = bottomFirst ? h - 1 - y : y;
            EXPECT_TRUE(std::equal(image.pixels().begin() + y * w * 4,
                                   image.pixels().begin() + (y + 1) * w * 4,
                                   rgba.begin() + source * w * 4))
                << "row " << y;
        }
        std::remove(path.c_str());
    }
}

// A picture is written whole or not at all, through a fresh file: a link
// planted under its name is replaced, never followed, and a write that cannot
// land leaves nothing half-written behind.
TEST(ImageTest, APngWriteNeverFollowsALinkAndLeavesNoPartBehind) {
    namespace fs = std::filesystem;
    const fs::path folder = tempPath("png-writes");
    // Clears what an interrupted earlier run may have left. An old link would make create_symlink
    // throw, and old files would spoil the count at the end.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    const fs::path victim = folder / "settings-of-someone-else.txt";
    std::ofstream(victim) << "precious";
    const fs::path link = folder / "screen_shot_3.png";
    // The link carries the name the picture will be written to, so opening it for writing would
    // overwrite the victim's text.
    fs::create_symlink(victim, link);

    ASSERT_TRUE(encodePNG(link.string(), 4, 4, rgba.data(), false, false));
    EXPECT_FALSE(fs::is_symlink(link)) << "the link itself is replaced";
    const std::vector<std::uint8_t> left = readFile(victim.string());
    EXPECT_EQ(std::string(left.begin(), left.end()), "precious");
    Image written;
    EXPECT_TRUE(written.initWithFile(link.string()));

    const fs::path blocked = folder / "screen_shot_4.png";
    // A directory already holds this name and a file cannot replace it, so the write fails at its
    // destination.
    fs::create_directories(blocked);
    LogCapture log;
    EXPECT_FALSE(encodePNG(blocked.string(), 4, 4, rgba.data(), false, false));
    EXPECT_TRUE(log.contains("PNG: cannot write"));
    std::size_t entries = 0;
    // Counts files and links but not the blocking directory. A temporary file left by the failed
    // write would make three.
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.is_regular_file() || entry.is_symlink() ? 1 : 0;
    EXPECT_EQ(entries, 2u) << "the victim and the picture; no temporary left";
    fs::remove_all(folder);
}

TEST(ImageTest, DecodesColourAndGreyJpeg) {
    const int w = 16, h = 16;
    std::vector<std::uint8_t> rgb, grey;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four flat quadrants: red changes from top to bottom and green from left to right, so
            // swapped or mirrored axes give wrong colours at the two sampled corners.
            const bool top = y < h / 2, left = x < w / 2;
            rgb.push_back(top ? 220 : 30);
            rgb.push_back(left ? 200 : 40);
            rgb.push_back(90);
            grey.push_back(top ? 180 : 60);
        }
    struct {
        const char* name;
        std::vector<std::uint8_t> data;
        Color4B topLeft, bottomRight;
    } cases[] = {
        {"colour", makeJpeg(w, h, 3, rgb), {220, 200, 90, 255}, {30, 40, 90, 255}},
        {"grey", makeJpeg(w, h, 1, grey), {180, 180, 180, 255}, {60, 60, 60, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image.initWithData(c.data.data(), c.data.size()));
        ASSERT_EQ(image.width(), w);
        ASSERT_EQ(image.height(), h);
        const auto& px = image.pixels();
        // pixelAt counts y from the bottom, so h - 3 is near the top. The samples keep away from
        // the quadrant borders, and the tolerance of 8 allows for JPEG being lossy.
        EXPECT_TRUE(colourNear(pixelAt(px, w, h, 2, h - 3), c.topLeft, 8));
        EXPECT_TRUE(colourNear(pixelAt(px, w, h, w - 3, 2), c.bottomRight, 8));
    }
}

// Noise compresses badly, so the picture data is long enough to cut anywhere.
std::vector<std::uint8_t> noisyRgba(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    // A fixed seed gives the same bytes on every run. Only the top byte of each step is used,
    // because the low bits of such a generator repeat after short periods.
    std::uint32_t s = 12345;
    for (auto& b : px) {
        s = s * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(s >> 24);
    }
    return px;
}

TEST(ImageTest, BrokenDataIsRefusedWithALogLine) {
    const int w = 48, h = 48;
    const auto rgba = noisyRgba(w, h);
    std::vector<std::uint8_t> rgb;
    // Drops every fourth byte, the alpha, since the JPEG takes three components.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) rgb.push_back(rgba[i]);
    const std::string path = tempPath("noise.png");
    ASSERT_TRUE(encodePNG(path, w, h, rgba.data(), true, false));
    const auto png = readFile(path);
    std::remove(path.c_str());
    const auto jpeg = makeJpeg(w, h, 3, rgb);

    for (const auto* whole : {&png, &jpeg}) {
        for (int tenth = 0; tenth < 10; ++tenth) {
            // Runs from 0 bytes to nine tenths of the file and never reaches the whole. Even when
            // most rows could be decoded, the picture has to be refused and left empty.
            const std::size_t cut = whole->size() * static_cast<std::size_t>(tenth) / 10;
            SCOPED_TRACE((whole == &png ? "PNG cut at " : "JPEG cut at ") + std::to_string(cut));
            LogCapture logs;
            Image image;
            EXPECT_FALSE(image.initWithData(whole->data(), cut));
            EXPECT_TRUE(logs.contains("Image:"));
            EXPECT_TRUE(image.empty());
        }
    }

    std::vector<std::uint8_t> badCrc = png;
    // Changes a single bit and leaves the length and the stored checksums as they are, so the
    // damage does not show as a short file.
    badCrc[badCrc.size() / 2] ^= 0x40;
    const std::string text = "this is not a picture";
    const std::vector<std::uint8_t> fakePng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2};
    struct {
        const char* name;
        const std::uint8_t* data;
        std::size_t size;
    } refused[] = {
        {"a damaged PNG", badCrc.data(), badCrc.size()},
        {"text", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
        {"a PNG signature and nothing after", fakePng.data(), fakePng.size()},
        {"no data", nullptr, 0},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithData(r.data, r.size));
        EXPECT_TRUE(logs.contains("Image:"));
    }

    // Flipped bytes anywhere may or may not decode, but never crash or lie
    // about the size.
    LogCapture quiet;
    for (const auto* whole : {&png, &jpeg}) {
        // The step is a little over a 23rd of the size, so at most 23 places are tried, spread
        // over the file and starting with its first byte.
        for (std::size_t at = 0; at < whole->size(); at += whole->size() / 23 + 1) {
            std::vector<std::uint8_t> damaged = *whole;
            damaged[at] = static_cast<std::uint8_t>(~damaged[at]);
            Image image;
            if (image.initWithData(damaged.data(), damaged.size())) {
                // Damage may hit the stored width or height. Whatever size is then reported, the
                // buffer must match it, or later reads by width and height would run past its end.
                EXPECT_EQ(image.pixels().size(),
                          static_cast<std::size_t>(image.width()) * image.height() * 4);
            }
        }
    }
}

TEST(ImageTest, MissingFileIsRefusedWithALogLine) {
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithFile(tempPath("no such picture.png")));
    EXPECT_FALSE(logs.lines().empty());
}

// A PNG that is only a signature and a header chunk claiming w x h pixels.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    std::vector<std::uint8_t> chunk = {'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first, hence the shifts from 24 down to 0. Four
    // bytes each for w and h plus the five below make the 13 announced as the chunk length.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<std::uint8_t>(v >> shift));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    // The checksum covers the chunk type and its data but not the length. It has to be right here,
    // so that the picture is refused for its size and not as damaged.
    const uLong crc = crc32(0, chunk.data(), static_cast<uInt>(chunk.size()));
    out.insert(out.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(crc >> shift));
    return out;
}

TEST(ImageTest, OversizedPicturesAreRefusedBeforeDecoding) {
    // 8193 is one over the limit, tried on each side alone, so both sides need their own check. At
    // four bytes a pixel the first case would need 40 billion bytes.
    for (auto [w, h] :
         {std::pair<std::uint32_t, std::uint32_t>{100000, 100000}, {8193, 1}, {1, 8193}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        LogCapture logs;
        const auto data = pngHeaderOnly(w, h);
        Image image;
        EXPECT_FALSE(image.initWithData(data.data(), data.size()));
        EXPECT_TRUE(logs.contains("over the limit of 8192 x 8192"))
            << ::testing::PrintToString(logs.lines());
    }

    // At the limit a picture is still taken.
    std::vector<std::uint8_t> wide(8192u * 4, 200);
    const std::string path = tempPath("wide.png");
    // A single row reaches the limit with only 32768 bytes of pixels. Together with 8193 above it
    // shows that the limit itself is allowed.
    ASSERT_TRUE(encodePNG(path, 8192, 1, wide.data(), true, false));
    const auto data = readFile(path);
    std::remove(path.c_str());
    Image accepted;
    EXPECT_TRUE(accepted.initWithData(data.data(), data.size()));

    // JPEG headers are checked the same way, against whatever limit is set.
    const auto jpeg = makeJpeg(16, 16, 1, std::vector<std::uint8_t>(256, 128));
    // Changes the limit for the whole process. The check before the reset is an EXPECT and not an
    // ASSERT, so a failure there still gets to the line that restores it.
    Image::setMaxSide(8);
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithData(jpeg.data(), jpeg.size()));
    Image::setMaxSide(Image::kDefaultMaxSide);
    EXPECT_TRUE(logs.contains("over the limit of 8 x 8"));
}

TEST(ImageTest, APerPictureLimitRefusesWhatTheGlobalOneTakes) {
    std::vector<std::uint8_t> rgba(20u * 10u * 4u, 90);
    const std::string path = tempPath("limit.png");
    ASSERT_TRUE(encodePNG(path, 20, 10, rgba.data(), true, false));
    const auto png = readFile(path);
    std::remove(path.c_str());
    const auto jpeg = makeJpeg(16, 16, 1, std::vector<std::uint8_t>(256, 128));

    LogCapture logs;
    Image image;
    // The limit applies to the longer side: 20 x 10 fails at 19 and passes at 20. The 16 x 16 JPEG
    // likewise fails at 15 and passes at 16.
    EXPECT_FALSE(image.initWithData(png.data(), png.size(), 19));
    EXPECT_TRUE(logs.contains("over the limit of 19 x 19"));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.initWithData(jpeg.data(), jpeg.size(), 15));
    EXPECT_TRUE(logs.contains("over the limit of 15 x 15"));

    // Reuses the object that has just refused two pictures, so a refusal must not stop it from
    // taking the next one.
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), 20));
    EXPECT_EQ(image.width(), 20);
    EXPECT_EQ(image.height(), 10);
    EXPECT_TRUE(image.initWithData(jpeg.data(), jpeg.size(), 16));

    // A per-picture limit never loosens the global one.
    Image::setMaxSide(10);
    // The smaller of the two limits decides: a width of 20 is within 4096 but over the global 10.
    EXPECT_FALSE(image.initWithData(png.data(), png.size(), 4096));
    // Later tests in the same process decode pictures wider than 10, so the default has to come
    // back.
    Image::setMaxSide(Image::kDefaultMaxSide);
}

} // namespace
} // namespace mk::test
