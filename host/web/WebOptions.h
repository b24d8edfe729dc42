#pragma once

#include "host/common/Options.h"

namespace host::web {

// The page's address query, which the page hands over as "--key value" pairs
// (page/boot.js). Each pair stands alone: a key the page does not use (a
// tracking tag of a shared link) or a value that does not parse is left out
// with a log line naming it, and every other pair still counts.
Options pageOptions(int argc, const char* const* argv);

} // namespace host::web
