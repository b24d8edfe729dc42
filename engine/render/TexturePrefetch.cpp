/*
 * Decodes pictures ahead of use: the constructor lists them and posts a job for each that needs
 * decoding, decodeOne fills in the results, and advance turns them into cached textures in list
 * order. Jobs and batch share a PrefetchState, whose mutex guards the images and flags passed
 * between them, while m_next and m_done belong to the batch alone. Textures gather in m_uploaded
 * until handOver or release takes them.
 */
#include "engine/render/TexturePrefetch.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Worker.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace mk {

namespace detail {
struct PrefetchItem {
    std::string path;
    Image image;
    bool decoded = false;
    bool skip = false; // cached or missing before it started, or undecodable
};

struct PrefetchState {
    std::mutex mutex;
    std::vector<PrefetchItem> items;
    std::size_t decoded = 0;
    std::atomic<bool> abandoned{false};
};
} // namespace detail

namespace {
void decodeOne(const std::shared_ptr<detail::PrefetchState>& state, std::size_t i) {
    if (state->abandoned) return;
    std::string path;
    {
        std::lock_guard lock(state->mutex);
        path = state->items[i].path;
    }
    Image image;
    // Decoding runs outside the lock, so advance and progress need not wait for a whole picture.
    const bool ok = image.initWithFile(path);
    std::lock_guard lock(state->mutex);
    detail::PrefetchItem& item = state->items[i];
    item.image = std::move(image);
    item.skip = !ok;
    // Set on failure too; otherwise advance would stop at this item for good.
    item.decoded = true;
    ++state->decoded;
}
} // namespace

TexturePrefetch::TexturePrefetch() : m_state(std::make_shared<detail::PrefetchState>()) {}

TexturePrefetch::TexturePrefetch(const std::vector<std::string>& names) : TexturePrefetch() {
    TextureCache& cache = TextureCache::instance();
    auto& items = m_state->items;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        detail::PrefetchItem item;
        item.path = files::fullPathForFilename(name);
        item.skip = cache.textureForName(name) != nullptr || !files::exists(item.path);
        item.decoded = item.skip;
        if (item.skip) ++m_state->decoded;
        items.push_back(std::move(item));
    }
    // Jobs are posted only once the list is complete, because push_back may move the items while a
    // job is reading them.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].skip) Worker::instance().post([state = m_state, i] { decodeOne(state, i); });
}

TexturePrefetch::~TexturePrefetch() {
    release();
}

TexturePrefetch::TexturePrefetch(TexturePrefetch&&) noexcept = default;

TexturePrefetch& TexturePrefetch::operator=(TexturePrefetch&& other) noexcept {
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
        m_uploaded = std::move(other.m_uploaded);
        m_next = other.m_next;
        m_done = other.m_done;
    }
    return *this;
}

void TexturePrefetch::release() {
    if (m_state) {
        // The decodes still to come return at once; those done go now.
        std::lock_guard lock(m_state->mutex);
        m_state->abandoned = true;
        for (detail::PrefetchItem& item : m_state->items)
            item.image = Image();
    }
    // A picture listed twice can have two entries here: with nobody else holding it, the first
    // release sees a count of 3 and only lets go, the second sees 2 and drops it from the cache.
    for (RefPtr<Texture2D>& texture : m_uploaded)
        TextureCache::instance().releaseIfUnused(texture);
    m_uploaded.clear();
}

void TexturePrefetch::advance(int decodes, int uploads) {
    if (!m_state) return;
    Worker& worker = Worker::instance();
    if (!worker.hasThread() && decodes > 0) worker.runHere(decodes);
    TextureCache& cache = TextureCache::instance();
    auto& items = m_state->items;
    // In list order, so a picture waits for the ones before it: the order
    // of the uploads is the same however the decodes went.
    while (m_next < items.size() && uploads > 0) {
        Image image;
        {
            std::lock_guard lock(m_state->mutex);
            detail::PrefetchItem& item = items[m_next];
            if (!item.decoded) break;
            if (!item.skip) image = std::move(item.image);
        }
        const std::string& path = items[m_next].path;
        ++m_next;
        ++m_done;
        // Skipped items leave the image empty and cost no upload. With `uploads` at 2 and a list
        // of one cached and three decoded pictures, a call passes the first, uploads two and
        // leaves the fourth for the next call.
        if (image.empty()) continue;
        --uploads;
        if (Texture2D* texture = cache.addDecoded(path, image)) m_uploaded.emplace_back(texture);
    }
}

void TexturePrefetch::finish() {
    if (!m_state) return;
    while (!ready()) {
        Worker::instance().finishAll();
        const std::size_t before = m_done;
        advance(0, static_cast<int>(m_state->items.size()));
        if (m_done == before) break; // the worker is held: nothing more comes now
    }
}

float TexturePrefetch::progress() const {
    if (!m_state || m_state->items.empty()) return 1.0f;
    std::size_t decoded = 0;
    {
        std::lock_guard lock(m_state->mutex);
        decoded = m_state->decoded;
    }
    // Four pictures with one cached start at (1 + 0) / 8 = 0.125; once advance has passed the
    // cached one, m_done adds another eighth.
    return static_cast<float>(decoded + m_done) / static_cast<float>(2 * m_state->items.size());
}

bool TexturePrefetch::ready() const {
    return !m_state || m_done == m_state->items.size();
}

std::size_t TexturePrefetch::count() const {
    return m_state ? m_state->items.size() : 0;
}

std::vector<RefPtr<Texture2D>> TexturePrefetch::handOver() {
    // Leaves the list empty, so release no longer touches these textures and later uploads start a
    // fresh list.
    return std::exchange(m_uploaded, {});
}

} // namespace mk
