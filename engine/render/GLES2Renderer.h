#pragma once

#include "engine/render/GLContext.h"
#include "engine/render/GLHandle.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace mk {

// The GLES2 device: one shader for tinted textured quads, batched while texture
// and blend stay the same; a stack of render targets above the window.
// Construction makes it Renderer::current(); destruction clears that if so.
class GLES2Renderer : public Renderer {
public:
    explicit GLES2Renderer(GLContext& context);
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // False when the shader did not build (logged).
    bool isValid() const { return m_valid; }

    void beginFrame(int width, int height) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& quad) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    int drawCalls() const override { return m_drawCalls; }
    ColorMask colorMask() const override {
        return {m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]};
    }
    bool keepsWindowPicture() const override { return m_valid; }
    void beginKeptFrame(int width, int height) override;
    void setScissor(int x, int y, int width, int height) override;
    void clearScissor() override;
    std::uint64_t windowStamp() const override { return m_windowStamp; }
    void setWindowPlacement(const ViewPlacement& placement) override;
    const ViewPlacement& windowPlacement() const { return m_placement; }
    void drawOnSurface(const std::vector<QuadCommand>& quads,
                       const std::vector<PixelRect>& pixelRects) override;

    void pushTarget(GLuint framebuffer, int width, int height) override;
    void popTarget() override;
    PixelRect touchedInTarget() const override { return m_targets.back().touched; }
    void restartTouched() override;
    bool coveredOpaquelyInTarget(PixelRect& after) const override;
    void clear(float r, float g, float b, float a) override;
    void flush() override;
    std::vector<std::uint8_t> readWindowPixels() override;

    GLContext& context() { return m_context; }
    // Trimming to the non-transparent area and unblended opaque pictures (on by
    // default). Off only to compare against in tests and benchmarks.
    void setFillRateRules(bool on);
    bool fillRateRules() const { return m_fillRateRules; }
    // Quads handed in since the last beginFrame, and how many of them were
    // trimmed to their picture's non-transparent area or skipped as invisible.
    int quadsDrawn() const { return m_quadsDrawn; }
    int quadsTrimmed() const { return m_quadsTrimmed; }
    int quadsSkipped() const { return m_quadsSkipped; }
    // Of those, how many were drawn cut to their tiles that hold pixels (see
    // Texture2D::hasTiles): upright ones only.
    int quadsTiled() const { return m_quadsTiled; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Target {
        GLuint framebuffer;
        int width;
        int height;
        PixelRect touched{};
        // A quad covered it all with opaque pixels; what was touched after.
        bool covered = false;
        PixelRect afterCover{};
    };
    enum class BlendMode { Off, Normal, Plain };

    bool buildProgram();
    void applyTarget(const Target& target);
    void applyWindow(const Target& window);
    // The window's scissor as GL has it: the damage rectangle, within the area.
    void applyWindowScissor();
    void applyBlend(BlendMode mode, BlendFunc func);
    void bindProgramState();
    void startFrame(int width, int height);
    // Something is about to change the window picture.
    void windowWritten();

    GLContext& m_context;
    bool m_valid = false;
    GLProgram m_program;
    GLBuffer m_vertexBuffer;
    GLBuffer m_indexBuffer;
    // 1x1 white picture for quads without a texture (solid colour).
    GLTexture m_white;
    GLint m_uProjection = -1;
    GLint m_uTexture = -1;
    std::vector<Target> m_targets;
    std::vector<Vertex> m_vertices;
    // Batch state of m_vertices.
    GLuint m_batchTexture = 0;
    BlendMode m_batchMode = BlendMode::Off;
    BlendFunc m_batchFunc;
    int m_drawCalls = 0;
    int m_quadsDrawn = 0;
    int m_quadsTrimmed = 0;
    int m_quadsSkipped = 0;
    int m_quadsTiled = 0;
    bool m_colorMask[4] = {true, true, true, true};
    bool m_fillRateRules = true;
    bool m_scissor = false;
    // Surface pixels of the damage rectangle set by setScissor.
    PixelRect m_scissorPixels;
    ViewPlacement m_placement;
    // Between a frame's start and its end: the game's area is cut to.
    bool m_inFrame = false;
    std::uint64_t m_windowStamp;
};

} // namespace mk
