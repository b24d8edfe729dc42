#include "engine/base/FileClaim.h"
#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace mk {

namespace {

struct PngWriteJob {
    std::FILE* file;
    int width;
    int height;
    const std::uint8_t* rgba;
    bool keepAlpha;
    bool bottomRowFirst;
    std::jmp_buf jump;
    char message[256];
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngWriteJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message ? message : "unknown error");
    std::longjmp(job->jump, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool run(png_structp png, png_infop info, PngWriteJob* job) {
    if (setjmp(job->jump)) return false;
    png_init_io(png, job->file);
    // Speed over size: a window capture saves while the game waits. Level 1 is
    // the fastest deflate that still compresses; the "up" filter costs about
    // nothing and, on rendered screens, shrinks the file more than "sub" or none.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(job->width),
                 static_cast<png_uint_32>(job->height), 8,
                 job->keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // RGB from RGBA input: libpng drops the fourth byte of every pixel itself.
    if (!job->keepAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const std::size_t stride = static_cast<std::size_t>(job->width) * 4;
    for (int y = 0; y < job->height; ++y) {
        const int source = job->bottomRowFirst ? job->height - 1 - y : y;
        png_write_row(png, job->rgba + stride * static_cast<std::size_t>(source));
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

namespace {

std::string writeTemporary(const std::string& path, int w, int h, const std::uint8_t* rgba,
                           bool keepAlpha, bool bottomRowFirst, bool durable) {
    if (w <= 0 || h <= 0 || !rgba) {
        log("PNG: nothing to write to %s (%d x %d)", path.c_str(), w, h);
        return {};
    }
    // A fresh file beside the target: a planted link is never followed, and
    // the picture takes its name only once whole.
    std::string temp = files::temporaryName(path, ".writing-");
    const int fd = ::mkstemp(temp.data());
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        log("PNG: cannot create %s", path.c_str());
        if (fd >= 0) {
            ::close(fd);
            std::remove(temp.c_str());
        }
        return {};
    }
    ::fchmod(fd, 0644);
    // Fewer, larger writes; the default stdio buffer makes one call per 4 KiB.
    std::setvbuf(file, nullptr, _IOFBF, 1 << 18);
    PngWriteJob job{file, w, h, rgba, keepAlpha, bottomRowFirst, {}, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, &onError, &onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) std::snprintf(job.message, sizeof job.message, "no encoder");
    bool ok = png && info && run(png, info, &job);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (ok && durable && (std::fflush(file) != 0 || ::fsync(fd) != 0)) {
        std::snprintf(job.message, sizeof job.message, "it did not reach the device");
        ok = false;
    }
    if (std::fclose(file) != 0 && ok) {
        std::snprintf(job.message, sizeof job.message, "closing the file failed");
        ok = false;
    }
    if (!ok) {
        log("PNG: cannot write %s (%s)", path.c_str(), job.message);
        std::remove(temp.c_str());
        return {};
    }
    return temp;
}

} // namespace

std::string encodePNGTemporary(const std::string& path, int w, int h, const std::uint8_t* rgba,
                               bool keepAlpha, bool bottomRowFirst) {
    return writeTemporary(path, w, h, rgba, keepAlpha, bottomRowFirst, true);
}

bool encodePNG(const std::string& path, int w, int h, const std::uint8_t* rgba, bool keepAlpha,
               bool bottomRowFirst) {
    const std::string temp = writeTemporary(path, w, h, rgba, keepAlpha, bottomRowFirst, false);
    if (temp.empty()) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        log("PNG: cannot write %s (its name is taken by a folder or locked)", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace mk
