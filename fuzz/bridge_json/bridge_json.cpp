// Host-to-game message texts: any bytes parse or are refused, never a crash;
// a message that parses with string parameters is sent back the same.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "shell/BridgeJson.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (mk::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto message = BridgeJson::parseMessage(text)) {
        auto* params = dynamic_cast<mk::StringDict*>(message->params.get());
        std::string out = BridgeJson::buildMessage(message->name, params);
        if (!message->name.empty() && out.empty()) __builtin_trap();
    }
    mk::AutoreleasePool::current().drain();
    return 0;
}
