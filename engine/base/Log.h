#pragma once

#include <functional>
#include <string>

namespace mk {

// printf-style diagnostics; one line per call, a line break is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests and hosts can take the lines instead of standard error. Passing an empty
// function restores the default.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

} // namespace mk
