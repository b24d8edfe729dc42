/*
 * Turns raw pixel rows into a complete encoded picture held in a byte vector, without touching the
 * disk. The PNG path feeds a PngSpec through libpng's write sequence, with a callback that gathers
 * the output; the JPEG path lets libjpeg allocate its output and copies it out. Both rely on the
 * libraries' default error handling, which ends the process, so callers must pass sizes and
 * formats the library accepts.
 */
#pragma once

// Builds PNG and JPEG data in memory for the decoder tests, with the libraries
// directly so that every colour type and bit depth can be made.

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace mk::test {

struct PngSpec {
    int width;
    int height;
    int colorType;
    int bitDepth;
    // For 16 bit samples the low byte comes first. A 1 bit grey row 10 pixels wide takes 2 bytes.
    std::vector<std::uint8_t> rows; // packed, height rows of equal length
    std::vector<png_color> palette = {};
    // Entry i is the alpha of palette entry i; by the PNG standard a shorter list leaves the
    // remaining entries opaque.
    std::vector<png_byte> paletteAlpha = {};
    // Negative means no transparent grey, because 0 (black) is itself a valid choice.
    int transparentGrey = -1;
    bool interlaced = false;
};

inline void appendToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

inline std::vector<std::uint8_t> makePng(const PngSpec& s) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &appendToVector, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()),
                     nullptr);
    if (s.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(s.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    // PNG stores 16 bit samples high byte first, so the bytes 34 12 (hex) in a row are written as
    // 12 34.
    if (s.bitDepth == 16) png_set_swap(png); // rows below are little-endian
    // The row length follows from the data: 120 bytes at height 4 give 30 bytes per row. The
    // height must not be zero.
    const std::size_t stride = s.rows.size() / static_cast<std::size_t>(s.height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(s.rows.data()) + stride * static_cast<std::size_t>(y);
    // Takes the whole table of rows because Adam7 goes over the picture in several passes, which
    // this call runs by itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Components 3 (RGB) or 1 (grey), top row first.
inline std::vector<std::uint8_t> makeJpeg(int w, int h, int components,
                                          const std::vector<std::uint8_t>& pixels) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer of size 0 makes libjpeg allocate the memory and grow it as needed. It belongs
    // to the caller, so it is freed separately below, after the bytes are copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // Reads the input colour space, so that must be set first; the quality comes after, or the
    // defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) +
                       static_cast<std::size_t>(cinfo.next_scanline) * w * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

} // namespace mk::test
