#pragma once

namespace host {

// "makeover-salon 0.1" and, built from a git checkout, " (commit 0123456789)".
const char* versionText();

} // namespace host
