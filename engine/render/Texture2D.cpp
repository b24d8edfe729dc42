#include "engine/render/Texture2D.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>

namespace mk {

namespace {

struct AlphaScan {
    bool opaque = true;
    Rect bounds;
};

// One pass over the alpha bytes: fully opaque? where do the non-transparent
// pixels lie?
AlphaScan scanAlpha(int width, int height, const std::uint8_t* rgba) {
    AlphaScan scan;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + stride * static_cast<std::size_t>(y) + 3;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = row[static_cast<std::size_t>(x) * 4];
            if (a != 255) scan.opaque = false;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        if (minY > y) minY = y;
        maxY = y;
    }
    if (maxX >= 0)
        scan.bounds =
            Rect(static_cast<float>(minX), static_cast<float>(minY),
                 static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
    return scan;
}

// Main thread only, like all GL work.
std::size_t g_liveBytes = 0;
std::size_t g_liveCount = 0;

std::size_t bytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

Texture2D::Texture2D() {
    static std::uint64_t next = 0;
    m_serial = ++next;
}

void Texture2D::markContentChanged(const PixelRect& area) {
    ++m_contentVersion;
    m_changes[m_contentVersion % kKeptChanges] = area;
}

bool Texture2D::changedSince(std::uint64_t version, PixelRect& area) const {
    // Only the latest few changes are kept.
    if (version > m_contentVersion || m_contentVersion - version > kKeptChanges) return false;
    area = {};
    for (std::uint64_t v = version + 1; v <= m_contentVersion; ++v)
        area = area.unitedWith(m_changes[v % kKeptChanges]);
    return true;
}

std::size_t Texture2D::liveBytes() {
    return g_liveBytes;
}

std::size_t Texture2D::liveCount() {
    return g_liveCount;
}

Texture2D::~Texture2D() {
    if (m_counted) {
        g_liveBytes -= bytesOf(m_width, m_height);
        --g_liveCount;
    }
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.empty()) {
        log("Texture2D: the picture is empty");
        return nullptr;
    }
    return createWithRGBA(image.width(), image.height(), image.pixels().data());
}

Texture2D* Texture2D::createWithRGBA(int width, int height, const std::uint8_t* rgba) {
    if (!rgba) {
        log("Texture2D: no pixels");
        return nullptr;
    }
    auto* texture = mk::createWith<Texture2D>(&Texture2D::upload, width, height, rgba);
    if (!texture) return nullptr;
    const AlphaScan scan = scanAlpha(width, height, rgba);
    texture->m_opaque = scan.opaque;
    texture->m_opaqueRect = scan.bounds;
    return texture;
}

Texture2D* Texture2D::createRenderable(int width, int height) {
    auto* texture = mk::createWith<Texture2D>(&Texture2D::upload, width, height, nullptr);
    if (!texture) return nullptr;
    texture->m_opaque = false;
    texture->m_opaqueRect = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    return texture;
}

bool Texture2D::upload(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        log("Texture2D: %d x %d pixels refused", width, height);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        log("Texture2D: %d x %d pixels exceed the GL limit of %d", width, height, maxSize);
        return false;
    }
    m_texture = makeGLTexture();
    if (!m_texture) {
        log("Texture2D: no GL context to make a texture in");
        return false;
    }
    m_width = width;
    m_height = height;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_texture.get());
    // Non-power-of-two sizes are fine in GLES2 without mipmaps and with clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Texture2D: GL error 0x%x while uploading %d x %d pixels", error, width, height);
        m_texture.reset();
        return false;
    }
    if (!m_counted) {
        m_counted = true;
        g_liveBytes += bytesOf(width, height);
        ++g_liveCount;
    }
    return true;
}

} // namespace mk
