// The headless runner's script parser: any text gives commands or an error
// naming a line, never a crash; durations always fit the frame counter.
#include "host/headless/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = host::parseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.find("script line ") != 0) std::abort();
        return 0;
    }
    for (const host::ScriptCommand& c : *script) {
        if (c.line < 1) std::abort();
        if (!std::isfinite(c.seconds) || c.seconds < 0 ||
            static_cast<double>(c.seconds) * 60.0 >=
                static_cast<double>(std::numeric_limits<long>::max()))
            std::abort();
    }
    return 0;
}
