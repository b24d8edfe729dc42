// Particle descriptions: any bytes give a dictionary or a refusal, and any
// dictionary gives a particle set-up, never a crash.
#include "engine/base/Log.h"
#include "engine/ui/ParticleConfig.h"
#include "engine/ui/PlistDictionary.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (mk::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (auto dict = mk::PlistDictionary::parse(data, size, "fuzz.plist"))
        (void)mk::ParticleConfig::fromPlist(*dict, "fuzz.plist");
    return 0;
}
