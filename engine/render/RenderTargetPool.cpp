#include "engine/render/RenderTargetPool.h"

#include <vector>

namespace mk::render_target_pool {

namespace {

// A frame lets go of one or two window-sized targets at most.
constexpr std::size_t kMostKept = 2;

// Main thread only, like all GL work.
struct Pool {
    bool enabled = true;
    std::vector<std::unique_ptr<RenderTarget>> kept;
};

Pool& pool() {
    static Pool p;
    return p;
}

} // namespace

void give(std::unique_ptr<RenderTarget> target) {
    Pool& p = pool();
    if (!target || !p.enabled || !target->isValid() || target->isActive() ||
        p.kept.size() >= kMostKept)
        return;
    // A sprite elsewhere still shows the picture: it is not ours to reuse.
    if (!target->texture() || target->texture()->referenceCount() != 1) return;
    p.kept.push_back(std::move(target));
}

std::unique_ptr<RenderTarget> take(int width, int height) {
    Pool& p = pool();
    for (auto it = p.kept.begin(); it != p.kept.end(); ++it) {
        if ((*it)->width() != width || (*it)->height() != height) continue;
        std::unique_ptr<RenderTarget> target = std::move(*it);
        p.kept.erase(it);
        target->clearForReuse();
        return target;
    }
    return nullptr;
}

void dropAll() {
    pool().kept.clear();
}

std::size_t kept() {
    return pool().kept.size();
}

void setEnabled(bool on) {
    pool().enabled = on;
    if (!on) dropAll();
}

bool enabled() {
    return pool().enabled;
}

} // namespace mk::render_target_pool
