// Desktop text rasteriser: FreeType glyphs laid out into lines that wrap at
// word boundaries within the label's box.

#include "engine/ui/TextRasterizer.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace mk {
namespace detail {

// Bitmaps larger than this on a side are cut to it; a label that large is a
// mistake and would only waste memory.
constexpr int kMaxSide = 4096;
// Upper end of the range that render() clamps font sizes to, in pixels; the lower end is 1.
constexpr float kMaxFontSize = 512;

// Turns UTF-8 bytes into code points. A bad byte becomes U+FFFD and decoding goes on at the next
// byte, so one error does not lose the text after it.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // i + extra is the index of the sequence's last byte, so this check keeps the reads of s[i
        // + k] in bounds. One U+FFFD then stands for all that is left.
        if (i + extra >= s.size()) { // truncated sequence at the end
            out.push_back(U'\uFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, since the byte that broke the sequence may start a
            // character: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Owns one FreeType library and the faces opened from it. Labels with the same font path share one
// face, so its pixel size and glyph slot hold whatever the last call left there; render()
// therefore sets the size before anything is measured.
class FreeTypeRasterizer : public TextRasterizer {
public:
    FreeTypeRasterizer() {
        if (FT_Init_FreeType(&m_library) != 0) {
            log("text: FreeType did not start");
            m_library = nullptr;
        }
    }
    ~FreeTypeRasterizer() override {
        // Faces go before the library, because FT_Done_FreeType destroys the faces it still has
        // and a later FT_Done_Face would touch freed memory.
        for (auto& [path, face] : m_faces)
            FT_Done_Face(face);
        if (m_library) FT_Done_FreeType(m_library);
    }

    bool render(const std::string& utf8, const TextStyle& style, TextBitmap& out) override;

private:
    struct Line {
        std::u32string text;
        // In pixels and unrounded, with kerning included.
        float width = 0;
    };

    FT_Face face(const std::string& path);
    float kerning(FT_Face face, char32_t prev, FT_UInt glyph);
    float advance(FT_Face face, char32_t prev, char32_t c);
    // Width of `s` set after `prev` on a line already `width` wide.
    float measure(FT_Face face, const std::u32string& s, float width = 0, char32_t prev = 0);
    std::vector<Line> layout(FT_Face face, const std::u32string& text, float maxWidth);

    FT_Library m_library = nullptr;
    std::map<std::string, FT_Face> m_faces;
};

// Opens a face on first use and keeps it in m_faces, which owns it; callers must not release it. A
// failure gives null and is not remembered, so the next call with that path tries and logs again.
FT_Face FreeTypeRasterizer::face(const std::string& path) {
    if (!m_library) return nullptr;
    auto it = m_faces.find(path);
    if (it != m_faces.end()) return it->second;
    FT_Face f = nullptr;
    if (path.empty() || FT_New_Face(m_library, path.c_str(), 0, &f) != 0) {
        log("text: cannot open font '%s'", path.c_str());
        return nullptr;
    }
    m_faces.emplace(path, f);
    return f;
}

float FreeTypeRasterizer::kerning(FT_Face f, char32_t prev, FT_UInt glyph) {
    // A prev of 0 marks the start of a line, where there is nothing to kern against.
    if (!prev || !FT_HAS_KERNING(f)) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, prev), glyph, FT_KERNING_DEFAULT, &k) != 0) return 0;
    // FreeType distances are in 64ths of a pixel: a k.x of -96 is -1.5 pixels.
    return static_cast<float>(k.x) / 64.0f;
}

// How far the pen moves for `c` set after `prev`. A glyph that does not load still counts its
// kerning, just as the drawing loop in render() does, so measured and drawn positions agree.
float FreeTypeRasterizer::advance(FT_Face f, char32_t prev, char32_t c) {
    const FT_UInt glyph = FT_Get_Char_Index(f, c);
    const float kern = kerning(f, prev, glyph);
    if (FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT) != 0) return kern;
    return kern + static_cast<float>(f->glyph->advance.x) / 64.0f;
}

float FreeTypeRasterizer::measure(FT_Face f, const std::u32string& s, float width, char32_t prev) {
    for (char32_t c : s) {
        width += advance(f, prev, c);
        prev = c;
    }
    return width;
}

// Greedy word wrap: words go onto a line while they fit; a word wider than the
// box on its own is broken between characters. maxWidth <= 0 never wraps.
// Widths grow from the line's so far, so each glyph is measured once per try
// rather than the whole line again.
std::vector<FreeTypeRasterizer::Line>
FreeTypeRasterizer::layout(FT_Face f, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    // Starting with one paragraph makes empty text give one empty line; "a\n\nb" gives three, the
    // middle one blank.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else if (c != U'\r')
            paragraphs.back().push_back(c);
    }
    for (const auto& para : paragraphs) {
        // Without wrapping the paragraph is kept as it is, spaces included; the wrapping path
        // below folds runs of spaces into one.
        if (maxWidth <= 0) {
            lines.push_back({para, measure(f, para)});
            continue;
        }
        std::vector<std::u32string> words(1);
        for (char32_t c : para) {
            if (c == U' ') {
                // A new word starts only after a non-empty one, so " a  b " gives "a", "b" and a
                // last empty word that the loop below skips.
                if (!words.back().empty()) words.emplace_back();
            } else {
                words.back().push_back(c);
            }
        }
        Line current;
        for (const auto& word : words) {
            if (word.empty()) continue;
            const float w =
                current.text.empty()
                    ? measure(f, word)
                    : measure(f, word, current.width + advance(f, current.text.back(), U' '), U' ');
            if (w <= maxWidth) {
                if (!current.text.empty()) current.text += U' ';
                current.text += word;
                current.width = w;
                continue;
            }
            if (!current.text.empty()) lines.push_back(current);
            // The word alone: break it where it overflows.
            Line piece;
            // A word that fits the box by itself passes through here whole and starts the next
            // line. A wider one leaves its tail in `piece`, and the next word may follow on that
            // line.
            for (char32_t c : word) {
                const float next =
                    piece.width + advance(f, piece.text.empty() ? 0 : piece.text.back(), c);
                // The check for empty text puts at least one character on each line, so a box
                // narrower than a glyph does not produce empty lines.
                if (!piece.text.empty() && next > maxWidth) {
                    lines.push_back(piece);
                    piece = {std::u32string(1, c), advance(f, 0, c)};
                } else {
                    piece.text.push_back(c);
                    piece.width = next;
                }
            }
            current = piece;
        }
        // Pushed even when empty, so that a blank paragraph keeps its height.
        lines.push_back(current);
    }
    return lines;
}

// Fills `out` with white pixels whose alpha is the glyph coverage. Each side takes the box's size
// where that is positive and the text's size otherwise. Returns false, with `out` reset, when
// there is no face; empty text still succeeds.
bool FreeTypeRasterizer::render(const std::string& utf8, const TextStyle& style, TextBitmap& out) {
    out = {};
    FT_Face f = face(style.fontPath);
    if (!f) return false;

    float size = style.fontSize;
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
    // 0.5 becomes 1, 600 becomes 512 and NaN becomes 12.
    if (!(size >= 1.0f) || size > kMaxFontSize) {
        const float used = std::clamp(std::isnan(size) ? 12.0f : size, 1.0f, kMaxFontSize);
        log("text: font size %g out of range, using %g", static_cast<double>(size),
            static_cast<double>(used));
        size = used;
    }
    // A width of 0 means the same as the height. This must come before layout() and the metrics
    // below, which read the face at its current size.
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::lround(size)));

    // A zero, negative or non-finite side becomes 0, meaning no limit: no wrapping for the width,
    // and a bitmap as large as the text.
    float boxW = std::isfinite(style.box.width) ? std::max(0.0f, style.box.width) : 0.0f;
    float boxH = std::isfinite(style.box.height) ? std::max(0.0f, style.box.height) : 0.0f;
    if (boxW > kMaxSide || boxH > kMaxSide) {
        log("text: box %gx%g larger than %d, cut", static_cast<double>(boxW),
            static_cast<double>(boxH), kMaxSide);
        boxW = std::min<float>(boxW, kMaxSide);
        boxH = std::min<float>(boxH, kMaxSide);
    }

    const std::vector<Line> lines = layout(f, decodeUtf8(utf8), boxW);
    const float lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
    const float ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
    const bool noText = utf8.empty();
    float textW = 0;
    for (const auto& l : lines)
        textW = std::max(textW, l.width);
    // layout() returns one line even for empty text, so its height has to be zeroed here.
    const float textH = noText ? 0 : lineHeight * static_cast<float>(lines.size());

    // Rounded up so that a part pixel at the edge is kept: 100.2 gives 101.
    const int width = std::min(kMaxSide, static_cast<int>(std::ceil(boxW > 0 ? boxW : textW)));
    const int height = std::min(kMaxSide, static_cast<int>(std::ceil(boxH > 0 ? boxH : textH)));
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // White lies under the transparent pixels too; the drawing loop writes only alpha.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    // Returning after the fill gives an empty label with a box its transparent bitmap of full
    // size.
    if (noText || width == 0 || height == 0) return true;

    float top = 0;
    // Text taller than the bitmap makes `top` negative here and for Bottom: height 50 and text 80
    // give -15 when centred, and the rows outside are clipped.
    if (style.vAlignment == TextVAlignment::Center) top = (static_cast<float>(height) - textH) / 2;
    if (style.vAlignment == TextVAlignment::Bottom) top = static_cast<float>(height) - textH;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        if (style.hAlignment == TextHAlignment::Center)
            x = (static_cast<float>(width) - line.width) / 2;
        if (style.hAlignment == TextHAlignment::Right) x = static_cast<float>(width) - line.width;
        const float baseline = top + ascender + lineHeight * static_cast<float>(li);
        char32_t prev = 0;
        for (char32_t c : line.text) {
            const FT_UInt glyph = FT_Get_Char_Index(f, c);
            x += kerning(f, prev, glyph);
            prev = c;
            if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER) != 0) continue;
            // The slot belongs to the face and is overwritten by the next FT_Load_Glyph, so its
            // bitmap is copied out within this pass.
            const FT_GlyphSlot g = f->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const int ox = static_cast<int>(std::lround(x)) + g->bitmap_left;
            // bitmap_top counts upwards from the baseline while rows count downwards: a baseline
            // at 20 and a bitmap_top of 14 put the first row at 6.
            const int oy = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                for (unsigned row = 0; row < bm.rows; ++row) {
                    const int py = oy + static_cast<int>(row);
                    if (py < 0 || py >= height) continue; // clipped by the box
                    for (unsigned col = 0; col < bm.width; ++col) {
                        const int px = ox + static_cast<int>(col);
                        if (px < 0 || px >= width) continue;
                        const std::uint8_t v =
                            bm.buffer[row * static_cast<unsigned>(std::abs(bm.pitch)) + col];
                        std::uint8_t& a =
                            out.rgba[(static_cast<std::size_t>(py) * width + px) * 4 + 3];
                        // Where neighbouring glyph boxes overlap, the stronger coverage stays, so
                        // one glyph's empty corner does not erase another.
                        a = std::max(a, v);
                    }
                }
            }
            x += static_cast<float>(g->advance.x) / 64.0f;
        }
    }
    return true;
}

} // namespace detail

TextRasterizer& TextRasterizer::platform() {
    // Built on the first call, and its open faces stay cached until the program ends.
    static detail::FreeTypeRasterizer rasterizer;
    return rasterizer;
}

} // namespace mk
