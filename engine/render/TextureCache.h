#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mk {

class Image;

// Textures by the full path of their picture; each picture is decoded once.
class TextureCache {
public:
    static TextureCache& instance();

    // `name` is resolved with files::fullPathForFilename. Null with a log line
    // when the picture is missing or cannot be decoded. The cache keeps a
    // reference; the caller retains what it keeps.
    Texture2D* addImage(const std::string& name);
    // Puts a picture decoded ahead of time (see TexturePrefetch) under its
    // full path, unless a live texture is there already; that texture, or
    // null with a log line when the GL refuses it.
    Texture2D* addDecoded(const std::string& fullPath, const Image& image);
    // The cached texture for a name, or null; never loads.
    Texture2D* textureForName(const std::string& name) const;
    void removeTexture(const Texture2D* texture);
    void removeAllTextures();
    // Drops the pictures that only the cache still holds (nothing on screen
    // or in a member uses them); the director does this when a scene is left.
    void removeUnusedTextures();
    // Lets go of the caller's hold on a picture and, when nothing but the
    // cache holds it any more, drops it from the cache too: a picture taken
    // off the screen leaves memory without the caller counting references.
    void releaseIfUnused(RefPtr<Texture2D>& held);
    // Lets go of the caller's hold on a picture that may well be put back
    // soon (a garment taken off): it stays decoded among the last
    // kSetAsideCount set aside, and goes as releaseIfUnused lets go when
    // pushed out, or when the scene is left (removeUnusedTextures).
    void setAside(RefPtr<Texture2D>& held);
    static constexpr std::size_t kSetAsideCount = 2;
    // GL bytes of the pictures set aside that nothing else shows.
    std::size_t setAsideBytes() const;
    // GL bytes of the textures the cache holds (4 a pixel).
    std::size_t cachedBytes() const;
    std::size_t size() const { return m_textures.size(); }
    // Pictures addImage had to decode there and then, since the start of the run.
    std::size_t loadsOnTheSpot() const { return m_loadsOnTheSpot; }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    // Oldest first.
    std::vector<RefPtr<Texture2D>> m_setAside;
    std::size_t m_loadsOnTheSpot = 0;
};

} // namespace mk
