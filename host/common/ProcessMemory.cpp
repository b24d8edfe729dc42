/*
 * Scans /proc/self/status line by line, taking the first word as the key and skipping the rest
 * until VmRSS.
 */
#include "host/common/ProcessMemory.h"

#include <fstream>
#include <string>

namespace host {

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long v = 0;
            in >> v;
            return v;
        }
        in.ignore(1 << 10, '\n');
    }
    return 0;
}

} // namespace host
