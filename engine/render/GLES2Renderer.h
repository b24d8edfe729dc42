#pragma once

#include "engine/render/GLContext.h"
#include "engine/render/GLHandle.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace mk {

// The GLES2 device: one shader for tinted textured quads, batched while texture
// and blend stay the same; a stack of render targets above the window.
// It is both the drawing device and its window's presenter. Construction
// makes it Renderer::current() and WindowPresenter::current(); destruction
// clears those if so.
class GLES2Renderer final : public Renderer, public WindowPresenter {
public:
    explicit GLES2Renderer(GLContext& context);
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // False when the shader did not build (logged).
    bool isValid() const { return m_valid; }

    // The drawing device.
    void drawQuad(const QuadCommand& quad) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    ColorMask colorMask() const override {
        return {m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]};
    }
    int drawCalls() const override { return m_drawCalls; }
    void clear(float r, float g, float b, float a) override;
    void flush() override;
    void pushTarget(GLuint framebuffer, int width, int height) override;
    void popTarget() override;
    PixelRect touchedInTarget() const override { return m_targets.back().touched; }
    void restartTouched() override;
    bool coveredOpaquelyInTarget(PixelRect& after) const override;

    // The window.
    Renderer& device() override { return *this; }
    void beginFrame(int width, int height) override;
    void beginKeptFrame(int width, int height) override;
    void endFrame() override;
    bool keepsWindowPicture() const override { return m_valid; }
    void setScissor(int x, int y, int width, int height) override;
    void clearScissor() override;
    std::uint64_t windowStamp() const override { return m_windowStamp; }
    void setWindowPlacement(const ViewPlacement& placement) override;
    const ViewPlacement& windowPlacement() const { return m_placement; }
    void drawOnSurface(const std::vector<QuadCommand>& quads,
                       const std::vector<PixelRect>& pixelRects) override;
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
    // The part of its picture a quad shows: texel columns and rows of the
    // picture (w x h texels), and node points per texel.
    struct Shown {
        Rect rect;
        float col0 = 0, col1 = 0, row0 = 0, row1 = 0;
        float sx = 1, sy = 1;
        float texW = 1, texH = 1;
    };
    // Where the emitted vertices landed in the current target.
    struct Corners {
        float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
        bool finite = true;
        void add(Vec2 p);
    };

    // The steps of drawQuad.
    bool culled(const QuadCommand& quad) const;
    bool trimToPixels(const QuadCommand& quad, Shown& shown);
    BlendMode chooseBlend(const QuadCommand& quad) const;
    void batchFor(GLuint name, BlendMode mode, BlendFunc func);
    // False when the quad is cut to tiles and none of them is left.
    bool cutToTiles(const QuadCommand& quad, const Shown& shown, std::vector<PixelRect>& cuts);
    void emit(const QuadCommand& quad, const Shown& shown, Corners& corners);
    void emitCut(const QuadCommand& quad, const Shown& shown, const std::vector<PixelRect>& cuts,
                 GLuint name, BlendMode mode, Corners& corners);
    void noteTouched(const QuadCommand& quad, BlendMode mode, const Corners& corners);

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
