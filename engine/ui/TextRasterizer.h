#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mk {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

struct TextStyle {
    std::string fontPath; // a font file, resolved already
    float fontSize = 12;  // pixel height of the em
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    // Text box; a zero width (or height) fits the box to the text that way.
    // Words wrap to the width; whatever falls outside the box is cut off.
    Size box;
};

// White text on transparent pixels: RGBA8, straight alpha, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Turns a string into pixels. One implementation per platform (FreeType on the
// desktop); the label never sees the font library.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // False (with a log line) when the font cannot be used; an empty string
    // gives a bitmap of the box (or 0 x 0) with no text.
    virtual bool render(const std::string& utf8, const TextStyle& style, TextBitmap& out) = 0;

    static TextRasterizer& platform();
};

} // namespace mk
