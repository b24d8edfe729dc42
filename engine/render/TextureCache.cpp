/*
 * Shares one GL texture among all who ask for the same picture, in a map keyed by resolved full
 * path. addImage decodes on a miss, while addDecoded takes pixels decoded elsewhere. Whether a
 * picture is still wanted is read from reference counts, where one means only the map holds it.
 * The set-aside list holds references of its own, so the code that drops pictures has to reckon
 * with both.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace mk {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log("TextureCache: no picture name");
        return nullptr;
    }
    const std::string path = files::fullPathForFilename(name);
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        // A texture from a context that has gone is useless; load it again.
        if (it->second->isLive()) return it->second.get();
        // emplace leaves an existing key as it is, so the dead entry has to go before a new
        // texture can take its path.
        m_textures.erase(it);
    }
    if (!files::exists(path)) {
        log("TextureCache: picture \"%s\" not found (%s)", name.c_str(), path.c_str());
        return nullptr;
    }
    // Counted before decoding, so a file that exists but fails to decode counts too; hits and
    // missing files do not.
    ++m_loadsOnTheSpot;
    Image image;
    if (!image.initWithFile(path)) {
        log("TextureCache: picture \"%s\" cannot be loaded", name.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        log("TextureCache: picture \"%s\" cannot be made a texture", name.c_str());
        return nullptr;
    }
    m_textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::addDecoded(const std::string& fullPath, const Image& image) {
    if (auto it = m_textures.find(fullPath); it != m_textures.end()) {
        if (it->second->isLive()) return it->second.get();
        m_textures.erase(it);
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        log("TextureCache: picture %s cannot be made a texture", fullPath.c_str());
        return nullptr;
    }
    m_textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::textureForName(const std::string& name) const {
    auto it = m_textures.find(files::fullPathForFilename(name));
    return it != m_textures.end() && it->second->isLive() ? it->second.get() : nullptr;
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(m_setAside, [&](const RefPtr<Texture2D>& t) { return t.get() == texture; });
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    m_setAside.clear();
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    // Cleared first: a reference in this list would raise the count to 2 and keep the picture from
    // being dropped below.
    m_setAside.clear();
    std::erase_if(m_textures,
                  [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::releaseIfUnused(RefPtr<Texture2D>& held) {
    if (!held) return;
    const Texture2D* texture = held.get();
    // Read while the caller's reference still counts: for a cached picture 2 is the map plus
    // `held`, and 3 means a further holder. Afterwards the pointer serves only as an address to
    // compare in removeTexture.
    const bool onlyCacheAndCaller = texture->referenceCount() == 2;
    held.reset();
    if (onlyCacheAndCaller) removeTexture(texture);
}

void TextureCache::setAside(RefPtr<Texture2D>& held) {
    if (!held) return;
    const Texture2D* texture = held.get();
    std::erase_if(m_setAside, [&](const RefPtr<Texture2D>& t) { return t.get() == texture; });
    m_setAside.push_back(std::move(held));
    held.reset();
    // With A and B waiting, adding C takes A out. If only the map and `oldest` hold A, its count
    // is 2 and it leaves the cache; if A is on screen again, it stays cached.
    while (m_setAside.size() > kSetAsideCount) {
        RefPtr<Texture2D> oldest = std::move(m_setAside.front());
        m_setAside.erase(m_setAside.begin());
        releaseIfUnused(oldest);
    }
}

// A picture set aside but also in use has a count above 2 and adds nothing; an unused one of 512 x
// 256 adds 524288 bytes.
std::size_t TextureCache::setAsideBytes() const {
    std::size_t bytes = 0;
    for (const RefPtr<Texture2D>& t : m_setAside)
        if (t->referenceCount() == 2) // the cache's and ours: nothing shows it
            bytes += static_cast<std::size_t>(t->pixelsWide()) *
                     static_cast<std::size_t>(t->pixelsHigh()) * 4;
    return bytes;
}

std::size_t TextureCache::cachedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, texture] : m_textures)
        bytes += static_cast<std::size_t>(texture->pixelsWide()) *
                 static_cast<std::size_t>(texture->pixelsHigh()) * 4;
    return bytes;
}

} // namespace mk
