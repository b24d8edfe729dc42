// The browser build carries no JPEG decoder: every picture the game ships and
// every promotion picture is a PNG, and libjpeg is not compiled for wasm.
#include "engine/base/Log.h"
#include "engine/render/platform/PictureCodec.h"

namespace mk::detail {

bool decodeJpeg(const std::uint8_t*, std::size_t size, int, DecodedPicture&) {
    log("picture: a JPEG picture (%zu bytes) cannot be decoded in the browser build", size);
    return false;
}

} // namespace mk::detail
