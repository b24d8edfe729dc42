#pragma once

#include <string>

namespace mk {

// Full path of the font file for a label's font name: "bold" is DejaVu Sans
// Bold, "" (and any name we do not ship) DejaVu Sans; a name ending in ".ttf"
// is looked up among the assets first. Fonts ship under "fonts/" in the assets;
// the system's DejaVu folder stands in (with a log line) when they are absent.
// Empty when no font file can be found at all.
std::string fontPathForName(const std::string& fontName);

} // namespace mk
