/*
 * Looks a launch name up, case-sensitively, in one table that both the check and the builder walk.
 */
#include "app/LaunchScenes.h"

#include "engine/base/Log.h"
#include "httpdemo/HttpDemoLayer.h"

namespace {

struct LaunchScene {
    const char* name;
    mk::Scene* (*make)();
};
constexpr LaunchScene kLaunchScenes[] = {
    {"http", &HttpDemoLayer::scene},
};

} // namespace

bool isLaunchSceneName(const std::string& name) {
    for (const LaunchScene& s : kLaunchScenes)
        if (name == s.name) return true;
    return false;
}

const char* launchSceneNames() {
    // Kept by hand: a row added to kLaunchScenes must be named here too.
    return "http";
}

mk::Scene* launchSceneNamed(const std::string& name) {
    // A null from make() itself is returned without the log below.
    for (const LaunchScene& s : kLaunchScenes)
        if (name == s.name) return s.make();
    mk::log("makeover: no scene named '%s'", name.c_str());
    return nullptr;
}
