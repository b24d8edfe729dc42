#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace mk {

namespace detail {
struct PrefetchState;
}

// Pictures made ready ahead of the screen that shows them: decoded on the
// worker, put into the texture cache a few a frame on the GL thread, so the
// screen's own loads find them there. Until handed over, the pictures are
// the batch's: dropping it lets go of those nobody else took.
class TexturePrefetch {
public:
    TexturePrefetch();
    // `names` as for TextureCache::addImage. A picture already cached, or
    // missing, counts as done at once (the screen's own load says what is
    // missing).
    explicit TexturePrefetch(const std::vector<std::string>& names);
    ~TexturePrefetch();
    TexturePrefetch(TexturePrefetch&&) noexcept;
    TexturePrefetch& operator=(TexturePrefetch&&) noexcept;
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    // GL thread, once a frame: where there is no worker thread runs up to
    // `decodes` waiting decodes here, then uploads up to `uploads` decoded
    // pictures.
    void advance(int decodes, int uploads);
    // Decodes and uploads whatever is left now.
    void finish();
    // 0..1, decoding and uploading each half of a picture's way.
    float progress() const;
    bool ready() const;
    std::size_t count() const;
    // The pictures go to the screen that shows them: the caller holds them
    // now (as long as its opening lasts), the batch no longer does.
    std::vector<RefPtr<Texture2D>> handOver();

private:
    void release();

    std::shared_ptr<detail::PrefetchState> m_state;
    std::vector<RefPtr<Texture2D>> m_uploaded;
    std::size_t m_next = 0;
    std::size_t m_done = 0;
};

} // namespace mk
