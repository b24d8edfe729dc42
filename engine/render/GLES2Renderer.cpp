#include "engine/render/GLES2Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TileRuns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mk {

namespace {

// 4 vertices per quad, indices are 16 bit.
constexpr int kMaxQuadsPerBatch = 4096;

constexpr GLuint kPositionAttrib = 0;
constexpr GLuint kTexCoordAttrib = 1;
constexpr GLuint kColorAttrib = 2;

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection; // xy: scale, zw: offset, points to clip space
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Straight alpha throughout: the picture times the tint and opacity.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A transparent source pixel leaves the target as it is under these blends, so
// a quad may skip its picture's transparent margins.
bool transparentIsNoOp(BlendFunc f) {
    return f.dst == GL_ONE_MINUS_SRC_ALPHA && (f.src == GL_SRC_ALPHA || f.src == GL_ZERO);
}

// An opaque source pixel leaves the target as it is under these (the reveal
// blends: what shows is where the picture's alpha was taken away).
bool opaqueIsNoOp(BlendFunc f) {
    return f.dst == GL_SRC_ALPHA && (f.src == GL_ONE_MINUS_SRC_ALPHA || f.src == GL_ZERO);
}

// Shared by every renderer of the run, so two never show the same stamp.
std::uint64_t nextWindowStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

} // namespace

GLES2Renderer::GLES2Renderer(GLContext& context)
    : m_context(context), m_windowStamp(nextWindowStamp()) {
    if (!m_context.isCurrent()) m_context.makeCurrent();
    m_targets.push_back({m_context.windowFramebuffer(), m_context.width(), m_context.height()});
    m_placement = ViewPlacement::identity(m_context.width(), m_context.height());
    m_vertices.reserve(static_cast<std::size_t>(kMaxQuadsPerBatch) * 4);
    m_valid = buildProgram();
    if (m_valid) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        applyTarget(m_targets.back());
    }
    Renderer::setCurrent(this);
    WindowPresenter::setCurrent(this);
}

GLES2Renderer::~GLES2Renderer() {
    if (&Renderer::current() == this) Renderer::setCurrent(nullptr);
    if (&WindowPresenter::current() == this) WindowPresenter::setCurrent(nullptr);
}

bool GLES2Renderer::buildProgram() {
    GLShader vs = compileGLShader(GL_VERTEX_SHADER, kVertexShader);
    GLShader fs = compileGLShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    m_program = GLProgram(glCreateProgram());
    if (!m_program) {
        log("GLES2Renderer: cannot create a program");
        return false;
    }
    const GLuint program = m_program.get();
    glAttachShader(program, vs.get());
    glAttachShader(program, fs.get());
    glBindAttribLocation(program, kPositionAttrib, "a_position");
    glBindAttribLocation(program, kTexCoordAttrib, "a_texCoord");
    glBindAttribLocation(program, kColorAttrib, "a_color");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log("GLES2Renderer: program does not link: %s", info);
        m_program.reset();
        return false;
    }
    glDetachShader(program, vs.get());
    glDetachShader(program, fs.get());
    m_uProjection = glGetUniformLocation(program, "u_projection");
    m_uTexture = glGetUniformLocation(program, "u_texture");

    m_vertexBuffer = makeGLBuffer();
    m_indexBuffer = makeGLBuffer();
    m_white = makeGLTexture();
    if (!m_vertexBuffer || !m_indexBuffer || !m_white) {
        log("GLES2Renderer: cannot create its buffers");
        return false;
    }
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuadsPerBatch) * 6);
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        const auto v = static_cast<GLushort>(q * 4);
        GLushort* i = indices.data() + static_cast<std::size_t>(q) * 6;
        i[0] = v;
        i[1] = static_cast<GLushort>(v + 1);
        i[2] = static_cast<GLushort>(v + 2);
        i[3] = static_cast<GLushort>(v + 2);
        i[4] = static_cast<GLushort>(v + 1);
        i[5] = static_cast<GLushort>(v + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, m_white.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);

    glUseProgram(program);
    glUniform1i(m_uTexture, 0);
    return true;
}

void GLES2Renderer::bindProgramState() {
    glUseProgram(m_program.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.get());
    glEnableVertexAttribArray(kPositionAttrib);
    glEnableVertexAttribArray(kTexCoordAttrib);
    glEnableVertexAttribArray(kColorAttrib);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

void GLES2Renderer::applyTarget(const Target& target) {
    if (&target == &m_targets.front() && !m_placement.fillsSurface()) {
        applyWindow(target);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    if (m_program) {
        glUseProgram(m_program.get());
        glUniform4f(m_uProjection, 2.0f / static_cast<float>(std::max(1, target.width)),
                    2.0f / static_cast<float>(std::max(1, target.height)), -1.0f, -1.0f);
    }
    if (&target == &m_targets.front())
        applyWindowScissor();
    else
        glDisable(GL_SCISSOR_TEST); // render targets are never cut
}

// The window's points onto the game's area of the surface: the viewport is the
// whole surface and the projection does the scaling, so pictures are sampled
// at device pixels.
void GLES2Renderer::applyWindow(const Target& window) {
    const ViewPlacement& p = m_placement;
    glBindFramebuffer(GL_FRAMEBUFFER, window.framebuffer);
    glViewport(0, 0, p.surfaceWidth, p.surfaceHeight);
    if (m_program) {
        const double sw = p.surfaceWidth, sh = p.surfaceHeight;
        const double kx = static_cast<double>(p.area.x1 - p.area.x0) / p.pointsWidth;
        const double ky = static_cast<double>(p.area.y1 - p.area.y0) / p.pointsHeight;
        glUseProgram(m_program.get());
        glUniform4f(m_uProjection, static_cast<float>(2 * kx / sw), static_cast<float>(2 * ky / sh),
                    static_cast<float>(2 * p.area.x0 / sw - 1),
                    static_cast<float>(2 * p.area.y0 / sh - 1));
    }
    applyWindowScissor();
}

void GLES2Renderer::applyWindowScissor() {
    PixelRect r;
    // Outside a frame (a scene being visited and recorded, a render target
    // made) GL calls of others clear and draw uncut.
    if (m_placement.fillsSurface() || !m_inFrame) {
        if (!m_scissor) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        r = m_scissorPixels;
    } else {
        // Quads reaching past the window's edges must not spill into the bars.
        const PixelRect& a = m_placement.area;
        r = m_scissor
                ? PixelRect{std::max(a.x0, m_scissorPixels.x0), std::max(a.y0, m_scissorPixels.y0),
                            std::min(a.x1, m_scissorPixels.x1), std::min(a.y1, m_scissorPixels.y1)}
                : a;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0));
}

void GLES2Renderer::setWindowPlacement(const ViewPlacement& placement) {
    if (placement == m_placement) return;
    flush();
    m_placement = placement;
    // The kept window picture was drawn for the old placement.
    m_windowStamp = nextWindowStamp();
    if (m_targets.size() == 1) applyTarget(m_targets.back());
}

void GLES2Renderer::drawOnSurface(const std::vector<QuadCommand>& quads,
                                  const std::vector<PixelRect>& pixelRects) {
    flush();
    if (m_targets.size() != 1) {
        log("GLES2Renderer: drawing around the window while a render target is begun; ignored");
        return;
    }
    const ViewPlacement& p = m_placement;
    glBindFramebuffer(GL_FRAMEBUFFER, m_targets.front().framebuffer);
    glViewport(0, 0, p.surfaceWidth, p.surfaceHeight);
    if (m_program) {
        glUseProgram(m_program.get());
        glUniform4f(m_uProjection, 2.0f / static_cast<float>(std::max(1, p.surfaceWidth)),
                    2.0f / static_cast<float>(std::max(1, p.surfaceHeight)), -1.0f, -1.0f);
    }
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : pixelRects) {
        if (r.empty()) continue;
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        for (const QuadCommand& q : quads)
            drawQuad(q);
        flush();
    }
    applyTarget(m_targets.front());
}

void GLES2Renderer::windowWritten() {
    if (m_targets.size() == 1) m_windowStamp = nextWindowStamp();
}

void GLES2Renderer::setFillRateRules(bool on) {
    if (on == m_fillRateRules) return;
    flush();
    m_fillRateRules = on;
    // Quads come out differently now: a kept window picture no longer matches.
    m_windowStamp = nextWindowStamp();
}

void GLES2Renderer::beginFrame(int width, int height) {
    startFrame(width, height);
    clear(0, 0, 0, 1);
}

void GLES2Renderer::beginKeptFrame(int width, int height) {
    startFrame(width, height);
}

void GLES2Renderer::startFrame(int width, int height) {
    flush();
    if (m_targets.size() > 1) log("GLES2Renderer: a render target was left begun; ended now");
    m_targets.assign(1, Target{m_context.windowFramebuffer(), width, height});
    // A host's presenting pass may have left its own state behind.
    m_scissor = false;
    m_inFrame = true;
    applyTarget(m_targets.back());
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
    m_drawCalls = 0;
    m_quadsDrawn = 0;
    m_quadsTrimmed = 0;
    m_quadsSkipped = 0;
    m_quadsTiled = 0;
}

void GLES2Renderer::setScissor(int x, int y, int width, int height) {
    flush();
    const PixelRect points{x, y, x + std::max(0, width), y + std::max(0, height)};
    m_scissorPixels = m_placement.fillsSurface() ? points : m_placement.pixelsOf(points);
    m_scissor = true;
    if (m_targets.size() == 1) applyWindowScissor();
}

void GLES2Renderer::clearScissor() {
    flush();
    m_scissor = false;
    if (m_targets.size() == 1) applyWindowScissor();
}

void GLES2Renderer::endFrame() {
    flush();
    if (m_targets.size() > 1) {
        log("GLES2Renderer: the frame ends with a render target still begun");
        m_targets.resize(1);
    }
    // Between frames nothing is cut: a host's presenting pass draws the whole surface.
    m_scissor = false;
    m_inFrame = false;
    applyTarget(m_targets.back());
    glDisable(GL_SCISSOR_TEST);
}

// Blend state is set in full for every draw call: hosts touch it when
// presenting (between our frames), and two calls per draw cost nothing next to
// the fill.
void GLES2Renderer::applyBlend(BlendMode mode, BlendFunc func) {
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Normal) {
        // Alpha accumulates as a = as + ad (1 - as), so a render target stays a
        // correct straight-alpha picture.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(func.src, func.dst);
    }
}

// A quad goes through five steps: culled when it can change no pixel,
// trimmed to the part of its picture that can, given a blend, emitted whole or
// cut to its picture's tiles, and noted in what the current target touched.
void GLES2Renderer::drawQuad(const QuadCommand& quad) {
    ++m_quadsDrawn;
    if (!m_valid) return;
    Shown shown;
    if (culled(quad) || !trimToPixels(quad, shown)) {
        ++m_quadsSkipped;
        return;
    }
    const BlendMode mode = chooseBlend(quad);
    const GLuint name = quad.texture ? quad.texture->name() : m_white.get();
    batchFor(name, mode, quad.blend);
    std::vector<PixelRect> cuts;
    if (!cutToTiles(quad, shown, cuts)) {
        ++m_quadsSkipped;
        return;
    }
    Corners corners;
    if (cuts.empty())
        emit(quad, shown, corners);
    else
        emitCut(quad, shown, cuts, name, mode, corners);
    if (m_targets.size() > 1) noteTouched(quad, mode, corners);
}

bool GLES2Renderer::culled(const QuadCommand& quad) const {
    if (quad.texture && !quad.texture->isLive()) return true;
    if (!(quad.size.width > 0) || !(quad.size.height > 0)) return true;
    return quad.color.a == 0 && transparentIsNoOp(quad.blend);
}

bool GLES2Renderer::trimToPixels(const QuadCommand& quad, Shown& shown) {
    const Texture2D* texture = quad.texture;
    const bool trimmable = transparentIsNoOp(quad.blend);
    // Under a reveal blend only the not quite opaque part of the picture
    // shows, as long as the tint keeps opaque pixels opaque.
    const bool revealTrim = opaqueIsNoOp(quad.blend) && quad.color.a == 255;

    shown.texW = texture ? static_cast<float>(texture->pixelsWide()) : 1.0f;
    shown.texH = texture ? static_cast<float>(texture->pixelsHigh()) : 1.0f;
    Rect rect = quad.textureRect;
    if (!texture || !(rect.size.width > 0) || !(rect.size.height > 0))
        rect = Rect(0, 0, shown.texW, shown.texH);
    shown.rect = rect;
    // Texel column/row range shown and the node-space box it covers. Both come
    // from the same linear map, so trimming never shifts the picture.
    shown.col0 = rect.minX(), shown.col1 = rect.maxX();
    shown.row0 = rect.minY(), shown.row1 = rect.maxY();
    shown.sx = quad.size.width / rect.size.width;
    shown.sy = quad.size.height / rect.size.height;
    if (!m_fillRateRules || !texture || !((trimmable && !texture->isOpaque()) || revealTrim))
        return true;
    const Rect solid = trimmable ? texture->opaqueRect() : texture->notOpaqueRect();
    if (!(solid.size.width > 0) || !(solid.size.height > 0)) return false;
    // One texel of margin: linear filtering reaches half a texel outward.
    const float c0 = std::max(shown.col0, std::max(0.0f, solid.minX() - 1));
    const float c1 = std::min(shown.col1, std::min(shown.texW, solid.maxX() + 1));
    const float r0 = std::max(shown.row0, std::max(0.0f, solid.minY() - 1));
    const float r1 = std::min(shown.row1, std::min(shown.texH, solid.maxY() + 1));
    if (!(c0 < c1) || !(r0 < r1)) return false;
    if (c0 != shown.col0 || c1 != shown.col1 || r0 != shown.row0 || r1 != shown.row1)
        ++m_quadsTrimmed;
    shown.col0 = c0, shown.col1 = c1, shown.row0 = r0, shown.row1 = r1;
    return true;
}

GLES2Renderer::BlendMode GLES2Renderer::chooseBlend(const QuadCommand& quad) const {
    if (quad.blend == BlendFunc::normal()) {
        const bool opaque = m_fillRateRules && (!quad.texture || quad.texture->isOpaque());
        return opaque && quad.color.a == 255 ? BlendMode::Off : BlendMode::Normal;
    }
    // A plain copy is what unblended drawing writes, without the blend.
    if (quad.blend == BlendFunc{GL_ONE, GL_ZERO}) return BlendMode::Off;
    return BlendMode::Plain;
}

void GLES2Renderer::batchFor(GLuint name, BlendMode mode, BlendFunc func) {
    if (!m_vertices.empty() && (name != m_batchTexture || mode != m_batchMode ||
                                (mode == BlendMode::Plain && !(func == m_batchFunc))))
        flush();
    m_batchTexture = name;
    m_batchMode = mode;
    m_batchFunc = func;
}

// An upright picture mostly empty inside its box is drawn whole but cut, by
// the scissor, to the tiles that hold pixels: the pixels it writes are exactly
// those of the whole quad. In the window the cuts are its points, so only
// where they are its pixels too; a render target is never cut otherwise.
bool GLES2Renderer::cutToTiles(const QuadCommand& quad, const Shown& shown,
                               std::vector<PixelRect>& cuts) {
    const Texture2D* texture = quad.texture;
    const AffineTransform& t = quad.transform;
    const bool inWindow = m_targets.size() == 1;
    if (!m_fillRateRules || !texture || !transparentIsNoOp(quad.blend) || !texture->hasTiles() ||
        t.b != 0 || t.c != 0 || (inWindow && !m_placement.fillsSurface()))
        return true;
    const Rect& rect = shown.rect;
    const auto pixelX = [&](float col) {
        return static_cast<int>(std::ceil(t.a * ((col - rect.minX()) * shown.sx) + t.tx - 0.5f));
    };
    const auto pixelY = [&](float row) {
        const float y =
            quad.flipY ? (row - rect.minY()) * shown.sy : (rect.maxY() - row) * shown.sy;
        return static_cast<int>(std::ceil(t.d * y + t.ty - 0.5f));
    };
    forEachTileRun(
        *texture, shown.col0, shown.col1, shown.row0, shown.row1,
        [&](float c0, float c1, float r0, float r1) {
            const int xa = pixelX(c0), xb = pixelX(c1), ya = pixelY(r0), yb = pixelY(r1);
            PixelRect cut{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
            if (inWindow && m_scissor)
                cut = {std::max(cut.x0, m_scissorPixels.x0), std::max(cut.y0, m_scissorPixels.y0),
                       std::min(cut.x1, m_scissorPixels.x1), std::min(cut.y1, m_scissorPixels.y1)};
            if (cut.empty()) return;
            // A run below one just as wide joins it.
            for (PixelRect& c : cuts)
                if (c.x0 == cut.x0 && c.x1 == cut.x1 && (c.y1 == cut.y0 || c.y0 == cut.y1)) {
                    c = c.unitedWith(cut);
                    return;
                }
            cuts.push_back(cut);
        });
    if (cuts.empty()) return false;
    ++m_quadsTiled;
    flush();
    return true;
}

void GLES2Renderer::emit(const QuadCommand& quad, const Shown& shown, Corners& corners) {
    if (m_vertices.size() >= static_cast<std::size_t>(kMaxQuadsPerBatch) * 4) flush();
    const Rect& rect = shown.rect;
    const float x0 = (shown.col0 - rect.minX()) * shown.sx;
    const float x1 = (shown.col1 - rect.minX()) * shown.sx;
    // Node y grows upwards, texture rows downwards; flipY mirrors the rect.
    float y0, y1;
    float vBottom, vTop;
    if (quad.flipY) {
        y0 = (shown.row0 - rect.minY()) * shown.sy;
        y1 = (shown.row1 - rect.minY()) * shown.sy;
        vBottom = shown.row0 / shown.texH;
        vTop = shown.row1 / shown.texH;
    } else {
        y0 = (rect.maxY() - shown.row1) * shown.sy;
        y1 = (rect.maxY() - shown.row0) * shown.sy;
        vBottom = shown.row1 / shown.texH;
        vTop = shown.row0 / shown.texH;
    }
    const float u0 = shown.col0 / shown.texW;
    const float u1 = shown.col1 / shown.texW;
    const AffineTransform& t = quad.transform;
    const Color4B c = quad.color;
    auto vertex = [&](float x, float y, float u, float v) {
        const Vec2 p = t.apply({x, y});
        m_vertices.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
        corners.add(p);
    };
    vertex(x0, y0, u0, vBottom);
    vertex(x1, y0, u1, vBottom);
    vertex(x0, y1, u0, vTop);
    vertex(x1, y1, u1, vTop);
}

void GLES2Renderer::emitCut(const QuadCommand& quad, const Shown& shown,
                            const std::vector<PixelRect>& cuts, GLuint name, BlendMode mode,
                            Corners& corners) {
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& cut : cuts) {
        glScissor(cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0);
        emit(quad, shown, corners);
        flush();
        m_batchTexture = name;
        m_batchMode = mode;
        m_batchFunc = quad.blend;
    }
    if (m_targets.size() == 1)
        applyWindowScissor();
    else
        glDisable(GL_SCISSOR_TEST);
}

void GLES2Renderer::Corners::add(Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
}

void GLES2Renderer::noteTouched(const QuadCommand& quad, BlendMode mode, const Corners& corners) {
    // A pixel beyond the corners, for the rasteriser's rounding.
    Target& target = m_targets.back();
    const float lim = 1e7f;
    const PixelRect box{static_cast<int>(std::floor(std::clamp(corners.minX, -lim, lim))) - 1,
                        static_cast<int>(std::floor(std::clamp(corners.minY, -lim, lim))) - 1,
                        static_cast<int>(std::ceil(std::clamp(corners.maxX, -lim, lim))) + 1,
                        static_cast<int>(std::ceil(std::clamp(corners.maxY, -lim, lim))) + 1};
    // Corners that are not numbers may cover anything.
    const PixelRect area = corners.finite ? box.clippedTo(target.width, target.height)
                                          : PixelRect{0, 0, target.width, target.height};
    target.touched = target.touched.unitedWith(area);
    // An opaque picture drawn upright over the whole target leaves it opaque
    // all over, whatever it held.
    const AffineTransform& t = quad.transform;
    const bool opaqueAll = mode == BlendMode::Off && quad.texture && quad.texture->isOpaque() &&
                           quad.color.a == 255 && m_colorMask[3] && t.b == 0 && t.c == 0 &&
                           corners.finite && corners.minX <= 0 && corners.minY <= 0 &&
                           corners.maxX >= static_cast<float>(target.width) &&
                           corners.maxY >= static_cast<float>(target.height);
    if (opaqueAll) {
        target.covered = true;
        target.afterCover = {};
    } else {
        target.afterCover = target.afterCover.unitedWith(area);
    }
}

void GLES2Renderer::restartTouched() {
    Target& target = m_targets.back();
    target.touched = {};
    target.covered = false;
    target.afterCover = {};
}

bool GLES2Renderer::coveredOpaquelyInTarget(PixelRect& after) const {
    const Target& target = m_targets.back();
    if (!target.covered) return false;
    after = target.afterCover;
    return true;
}

void GLES2Renderer::flush() {
    if (m_vertices.empty()) return;
    windowWritten();
    bindProgramState();
    applyBlend(m_batchMode, m_batchFunc);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_batchTexture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    const auto quads = static_cast<GLsizei>(m_vertices.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
    m_vertices.clear();
}

void GLES2Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    if (m_colorMask[0] == r && m_colorMask[1] == g && m_colorMask[2] == b && m_colorMask[3] == a)
        return;
    // Queued quads were meant for the mask before; the GL is told at once so
    // that the mask really is plain state.
    flush();
    m_colorMask[0] = r, m_colorMask[1] = g, m_colorMask[2] = b, m_colorMask[3] = a;
    glColorMask(r, g, b, a);
}

void GLES2Renderer::clear(float r, float g, float b, float a) {
    flush();
    windowWritten();
    Target& target = m_targets.back();
    target.touched = {0, 0, target.width, target.height};
    target.afterCover = target.touched;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
}

void GLES2Renderer::pushTarget(GLuint framebuffer, int width, int height) {
    flush();
    m_targets.push_back({framebuffer, width, height});
    applyTarget(m_targets.back());
}

void GLES2Renderer::popTarget() {
    flush();
    if (m_targets.size() <= 1) {
        log("GLES2Renderer: popTarget without a target; ignored");
        return;
    }
    m_targets.pop_back();
    applyTarget(m_targets.back());
}

std::vector<std::uint8_t> GLES2Renderer::readWindowPixels() {
    flush();
    return m_context.readWindowPixels();
}

} // namespace mk
