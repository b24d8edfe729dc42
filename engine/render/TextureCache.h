#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace mk {

// Textures by the full path of their picture; each picture is decoded once.
class TextureCache {
public:
    static TextureCache& instance();

    // `name` is resolved with files::fullPathForFilename. Null with a log line
    // when the picture is missing or cannot be decoded. The cache keeps a
    // reference; the caller retains what it keeps.
    Texture2D* addImage(const std::string& name);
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
    // GL bytes of the textures the cache holds (4 a pixel).
    std::size_t cachedBytes() const;
    std::size_t size() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace mk
