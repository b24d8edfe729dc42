/*
 * Looks up a figure by its key in /proc/self/status; a missing file or key gives 0.
 */
#include "engine/base/ProcessMemory.h"

#include <fstream>
#include <string>

namespace mk {

namespace {

long statusKiB(const char* wanted) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == wanted) {
            long v = 0;
            in >> v;
            return v;
        }
        // Skips the rest of the line so that the next word read is a key.
        in.ignore(1 << 10, '\n');
    }
    return 0;
}

} // namespace

long residentKiB() {
    return statusKiB("VmRSS:");
}

long peakResidentKiB() {
    return statusKiB("VmHWM:");
}

} // namespace mk
