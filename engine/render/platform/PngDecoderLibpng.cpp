#include "engine/base/Log.h"
#include "engine/render/platform/PictureCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace mk::detail {

namespace {

// libpng reports errors by longjmp; everything touched between setjmp and a
// possible jump lives in this plain struct owned by the caller, so no C++
// destructor is ever skipped.
struct PngJob {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    DecodedPicture* out;
    std::vector<png_bytep>* rows;
    std::jmp_buf jump;
    char message[256];
};

void readData(png_structp png, png_bytep target, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->size - job->pos < length) png_error(png, "the data ends early");
    std::memcpy(target, job->data + job->pos, length);
    job->pos += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message ? message : "unknown error");
    std::longjmp(job->jump, 1);
}

void onWarning(png_structp, png_const_charp) {
    // Warnings (colour profiles and the like) do not stop a picture from showing.
}

struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool run(png_structp png, png_infop info, PngJob* job) {
    if (setjmp(job->jump)) return false;
    png_set_read_fn(png, job, &readData);
    // Our own limit was checked on the header already, with a clearer message.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout after conversion to RGBA");

    const std::size_t row = static_cast<std::size_t>(width) * 4;
    job->out->width = static_cast<int>(width);
    job->out->height = static_cast<int>(height);
    job->out->rgba.resize(row * height);
    job->rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*job->rows)[y] = job->out->rgba.data() + row * y;
    png_read_image(png, job->rows->data());
    return true;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

} // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out) {
    // The header chunk always comes first (libpng refuses data where it does
    // not); its size is checked here because libpng reads on to the picture
    // data before it reports the header.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        const std::uint32_t w = bigEndian32(data + 16);
        const std::uint32_t h = bigEndian32(data + 20);
        if (w > static_cast<std::uint32_t>(maxSide) || h > static_cast<std::uint32_t>(maxSide)) {
            log("Image: PNG picture of %u x %u pixels is over the limit of %d x %d, refused", w, h,
                maxSide, maxSide);
            return false;
        }
    }
    std::vector<png_bytep> rows;
    DecodedPicture picture;
    PngJob job{data, size, 0, &picture, &rows, {}, {}};
    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, &onError, &onWarning);
    if (guard.png) guard.info = png_create_info_struct(guard.png);
    if (!guard.png || !guard.info) {
        log("Image: cannot start the PNG decoder");
        return false;
    }
    if (!run(guard.png, guard.info, &job)) {
        log("Image: broken PNG data (%s)", job.message);
        return false;
    }
    out = std::move(picture);
    return true;
}

} // namespace mk::detail
