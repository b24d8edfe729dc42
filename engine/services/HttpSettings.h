#pragma once

#include <cstddef>

namespace mk {

// Limits of every HTTP transfer. The defaults are build settings (CMake cache
// variables MK_HTTP_*); a request takes the client's settings at the moment it
// is sent.
struct HttpSettings {
    long connectTimeoutMs;
    long totalTimeoutMs;
    // A transfer slower than this many bytes per second for lowSpeedSeconds is
    // given up.
    long lowSpeedBytesPerSecond;
    long lowSpeedSeconds;
    // Larger bodies are refused while they arrive.
    std::size_t maxBodyBytes;
    long maxRedirects;
    // Transfers running at once; later requests wait their turn.
    int maxParallel;

    static HttpSettings defaults();
};

} // namespace mk
