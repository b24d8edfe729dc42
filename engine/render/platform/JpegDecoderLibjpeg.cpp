/*
 * Decodes a JPEG held in memory to RGBA rows, top row first, through libjpeg. decodeJpeg owns the
 * picture, the job and the decompressor; run does the library calls and reports an Outcome, and
 * the two handlers write into the job that both share. Failures jump back into run, so cleanup and
 * logging happen in one place, and the caller's picture changes only on success.
 */
#include "engine/base/Log.h"
#include "engine/render/platform/PictureCodec.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace mk::detail {

namespace {

// libjpeg reports errors through error_exit, which must not return; as with
// PNG, everything between setjmp and the jump is plain data.
struct JpegJob {
    jpeg_error_mgr manager; // first, so the library's pointer is also ours
    std::jmp_buf jump;
    bool truncated;
    int maxSide;
    DecodedPicture* out;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    // The cast back to JpegJob holds only while manager stays the first member.
    auto* job = reinterpret_cast<JpegJob*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // A cut-off file only warns and decodes as grey; we refuse it instead.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegJob*>(cinfo->err)->truncated = true;
}

enum class Outcome { Decoded, Broken, TooLarge, Truncated };

Outcome run(jpeg_decompress_struct* cinfo, JpegJob* job, const std::uint8_t* data,
            std::size_t size) {
    // Must come before the first library call, since even jpeg_create_decompress can report an
    // error and jump here.
    if (setjmp(job->jump)) return Outcome::Broken;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // Checked on the header alone, before any pixel memory is allocated.
    if (cinfo->image_width > static_cast<JDIMENSION>(job->maxSide) ||
        cinfo->image_height > static_cast<JDIMENSION>(job->maxSide)) {
        std::snprintf(job->message, sizeof job->message, "%u x %u pixels", cinfo->image_width,
                      cinfo->image_height);
        return Outcome::TooLarge;
    }
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4) {
        std::snprintf(job->message, sizeof job->message, "unexpected %d output components",
                      cinfo->output_components);
        return Outcome::Broken;
    }
    // Bytes per row: a picture 100 pixels wide has 400, so scanline 3 starts at byte 1200.
    const std::size_t row = static_cast<std::size_t>(cinfo->output_width) * 4;
    job->out->width = static_cast<int>(cinfo->output_width);
    job->out->height = static_cast<int>(cinfo->output_height);
    job->out->rgba.resize(row * cinfo->output_height);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW line = job->out->rgba.data() + row * cinfo->output_scanline;
        jpeg_read_scanlines(cinfo, &line, 1);
        if (job->truncated) return Outcome::Truncated;
    }
    jpeg_finish_decompress(cinfo);
    // Finishing may read on to the end marker, so the data can still run out after the last row.
    return job->truncated ? Outcome::Truncated : Outcome::Decoded;
}

} // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out) {
    DecodedPicture picture;
    JpegJob job{};
    job.maxSide = maxSide;
    job.out = &picture;
    jpeg_decompress_struct cinfo{};
    // jpeg_std_error fills in every handler, so ours are set after it.
    cinfo.err = jpeg_std_error(&job.manager);
    job.manager.error_exit = &onError;
    job.manager.emit_message = &onMessage;
    const Outcome outcome = run(&cinfo, &job, data, size);
    // Reached on every outcome, also after a jump; the zeroed cinfo keeps this harmless if
    // creation itself failed.
    jpeg_destroy_decompress(&cinfo);
    switch (outcome) {
    case Outcome::Decoded:
        out = std::move(picture);
        return true;
    case Outcome::TooLarge:
        log("Image: JPEG picture of %s is over the limit of %d x %d, refused", job.message, maxSide,
            maxSide);
        return false;
    case Outcome::Truncated:
        log("Image: the JPEG data ends early, refused");
        return false;
    case Outcome::Broken:
        break;
    }
    log("Image: broken JPEG data (%s)", job.message);
    return false;
}

} // namespace mk::detail
