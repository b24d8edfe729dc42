// The settings file reader on any bytes: never a crash, and whatever it keeps
// is written back as a file that reads cleanly into the same values.
#include "engine/base/Log.h"
#include "engine/services/SettingsFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (mk::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    using namespace mk::settings_format;
    ParseResult parsed = parseFile(std::string(reinterpret_cast<const char*>(data), size));
    const std::string again = formatFile(parsed.entries);
    if (again.size() != fileBytes(parsed.entries)) std::abort();
    ParseResult reread = parseFile(again);
    if (!reread.error.empty() || reread.entries != parsed.entries) std::abort();
    if (!parsed.error.empty() && parsed.errorLine < 1) std::abort();
    return 0;
}
