#include "engine/services/EngineShutdown.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Worker.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Services.h"

namespace mk {

void shutdownEngine(const std::function<void()>& afterServices) {
    // No job runs on into the services' end; those not started are dropped.
    Worker::instance().drain();
    services::shutdown();
    if (afterServices) afterServices();
    Director::getInstance()->reset();
    TouchDispatcher::instance().reset();
    KeypadDispatcher::instance().reset();
    AutoreleasePool::current().drain();
    TextureCache::instance().removeAllTextures();
}

} // namespace mk
