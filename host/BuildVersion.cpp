#include "host/BuildVersion.h"

#include "MakeoverVersion.h" // generated at every build by cmake/Version.cmake

#include <string>

namespace host {

const char* versionText() {
    static const std::string text = std::string("makeover-salon ") + MK_VERSION +
                                    (*MK_GIT_COMMIT ? " (commit " MK_GIT_COMMIT ")" : "") + "\n";
    return text.c_str();
}

} // namespace host
