// Picture decoding (PNG and JPEG through the engine's image loader): any bytes
// give a picture of the size it says, or a refusal, never a crash.
#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (mk::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    mk::Image image;
    // A tighter side than the game's keeps each input quick; the limit itself is what is tried.
    if (image.initWithData(data, size, 1024)) {
        if (image.width() <= 0 || image.height() <= 0 || image.width() > 1024 ||
            image.height() > 1024)
            std::abort();
        if (image.pixels().size() != static_cast<std::size_t>(image.width()) * image.height() * 4)
            std::abort();
    }
    return 0;
}
