/*
 * Averages the frame rate over windows of about half a second and draws it, with the draw call
 * count below it, as small solid quads over a translucent black panel. Each lit font pixel is its
 * own quad, so a line of text costs many drawQuad calls.
 */
#include "engine/scene/detail/StatsOverlay.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>

namespace mk::detail {

namespace {

// 3 x 5 glyphs, one row a string, top row first; '#' is a lit pixel.
struct Glyph {
    char c;
    const char* rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}},
};

const Glyph* glyphFor(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    // Characters outside the table give null, which drawText shows as a blank cell.
    return nullptr;
}

void solidQuad(Renderer& renderer, float x, float y, float w, float h, Color4B color) {
    QuadCommand quad; // no texture: solid
    quad.size = {w, h};
    quad.transform = AffineTransform::translation(x, y);
    quad.color = color;
    renderer.drawQuad(quad);
}

} // namespace

void StatsOverlay::frame(float dt) {
    m_windowTime += dt;
    ++m_windowFrames;
    // Refreshed twice a second, so the digits can be read.
    if (m_windowTime >= 0.5) {
        // Frames divided by the time they really took, not by 0.5: four frames of 0.125 s give 4 /
        // 0.5 = 8. Until the first window ends, m_fps stays 0.
        m_fps = static_cast<float>(m_windowFrames / m_windowTime);
        m_windowTime = 0;
        m_windowFrames = 0;
    }
}

void StatsOverlay::drawText(Renderer& renderer, const std::string& text, float x, float y,
                            float pixel) {
    for (char c : text) {
        if (const Glyph* g = glyphFor(c)) {
            // Rows are stored top first but y grows upwards, so row 0 lands at y + 4 * pixel and
            // row 4 at y.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row][col] == '#')
                        solidQuad(renderer, x + col * pixel, y + (4 - row) * pixel, pixel, pixel,
                                  {255, 255, 255, 255});
        }
        // Three columns plus one blank, also for a character without a glyph.
        x += 4 * pixel;
    }
}

void StatsOverlay::draw(Renderer& renderer, int drawCalls) const {
    char fps[16];
    char calls[16];
    std::snprintf(fps, sizeof fps, "%.1f", static_cast<double>(m_fps));
    std::snprintf(calls, sizeof calls, "%d", drawCalls);
    const float pixel = 4;
    const float pad = 2 * pixel;
    const float lineHeight = 7 * pixel;
    std::string lines[2] = {calls, fps}; // bottom line first
    std::size_t longest = std::max(lines[0].size(), lines[1].size());
    // With "60.0" as the longest line the panel is 16 + 4 * 16 = 80 wide and 16 + 56 - 8 = 64
    // high; the subtracted 8 is the gap above the top line.
    solidQuad(renderer, 0, 0, pad * 2 + static_cast<float>(longest) * 4 * pixel,
              pad * 2 + 2 * lineHeight - 2 * pixel, {0, 0, 0, 160});
    for (int i = 0; i < 2; ++i)
        drawText(renderer, lines[i], pad, pad + static_cast<float>(i) * lineHeight, pixel);
}

} // namespace mk::detail
