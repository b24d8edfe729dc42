/*
 * Rasterises a string into a bitmap and shows it as the sprite's texture. The setters ignore an
 * unchanged value; otherwise they store it and call render(), which starts again from m_text and
 * m_style, so a reduced size or shortened text does not carry over into the next drawing. With
 * shrinking on, fitToBox() first rasterises trial versions to measure them, and the outcome is
 * kept in m_shownText and m_shownSize.
 */
#include "engine/ui/LabelTTF.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontLookup.h"

#include <algorithm>
#include <vector>

namespace mk {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    return mk::createWith<LabelTTF>(&LabelTTF::initWithText, text, fontName, fontSize, dimensions,
                                    hAlignment, vAlignment);
}

bool LabelTTF::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontName = fontName;
    m_style.fontPath = fontPathForName(fontName);
    m_style.fontSize = fontSize;
    m_style.box = dimensions;
    m_style.hAlignment = h;
    m_style.vAlignment = v;
    render();
    return true;
}

// Measures by drawing the text into a throwaway bitmap. The box keeps its width, so lines wrap as
// in the final drawing. A failed drawing gives 0, which counts as fitting.
int LabelTTF::textHeight(const std::string& text, float size) const {
    TextStyle probe = m_style;
    probe.fontSize = size;
    probe.box.height = 0; // as tall as the wrapped text
    TextBitmap bitmap;
    if (!TextRasterizer::platform().render(text, probe, bitmap)) return 0;
    return bitmap.height;
}

// Changes style and text in place. Without a positive smallest size, a box with both dimensions
// and some text, both stay as they are.
void LabelTTF::fitToBox(TextStyle& style, std::string& text) const {
    const float room = m_style.box.height;
    if (m_smallestSize <= 0 || m_style.box.width <= 0 || room <= 0 || text.empty()) return;
    const auto fits = [&](const std::string& t) {
        return static_cast<float>(textHeight(t, style.fontSize)) <= room;
    };
    // Goes down by 1 per try and ends exactly on the smallest size: 14.5 with a smallest of 12
    // tries 13.5, 12.5, then 12. A size already below the smallest is not raised.
    while (!fits(text) && style.fontSize > m_smallestSize)
        style.fontSize = std::max(m_smallestSize, style.fontSize - 1);
    if (fits(text)) return;
    // The longest start that fits with an ellipsis: cut at a space where
    // there is one, otherwise between characters.
    static const std::string kEllipsis = "\xE2\x80\xA6";
    // Byte offsets at which a UTF-8 character starts. Bytes of the form 10xxxxxx continue a
    // character, and cutting before one would leave broken text.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    std::vector<std::size_t> atSpaces;
    for (std::size_t cut : cuts)
        if (text[cut] == ' ') atSpaces.push_back(cut);
    const std::vector<std::size_t>& tried = atSpaces.empty() ? cuts : atSpaces;
    // The search relies on a longer start never being lower than a shorter one. If two of four
    // cuts fit, cut 2 fails (hi = 2), cut 1 fits (lo = 2), and tried[1] is used.
    std::size_t lo = 0, hi = tried.size(); // tried[0, lo) fit
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (fits(text.substr(0, tried[mid]) + kEllipsis))
            lo = mid + 1;
        else
            hi = mid;
    }
    // When not even the shortest start fits, the ellipsis stands alone.
    text = lo > 0 ? text.substr(0, tried[lo - 1]) + kEllipsis : kEllipsis;
}

void LabelTTF::render() {
    TextStyle style = m_style;
    m_shownText = m_text;
    fitToBox(style, m_shownText);
    m_shownSize = style.fontSize;
    TextBitmap bitmap;
    if (!TextRasterizer::platform().render(m_shownText, style, bitmap)) {
        log("LabelTTF: cannot draw \"%s\" with font '%s'", m_text.c_str(), m_fontName.c_str());
    }
    // Stays null for a bitmap without area; setTexture() still runs, so the sprite does not keep
    // the previous text's texture.
    Texture2D* texture = nullptr;
    if (bitmap.width > 0 && bitmap.height > 0)
        texture = Texture2D::createWithRGBA(bitmap.width, bitmap.height, bitmap.rgba.data());
    setTexture(texture);
    setTextureRect(Rect(0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)));
    // The size holds even where no texture could be made (no GL context).
    setContentSize(Size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)));
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    // The path is resolved only when the name changes, so render() never searches for the file.
    m_style.fontPath = fontPathForName(fontName);
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_style.fontSize) return;
    m_style.fontSize = size;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_style.box) return;
    m_style.box = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_style.hAlignment) return;
    m_style.hAlignment = alignment;
    render();
}

void LabelTTF::setShrinkToFit(float smallestSize) {
    if (smallestSize == m_smallestSize) return;
    m_smallestSize = smallestSize;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_style.vAlignment) return;
    m_style.vAlignment = alignment;
    render();
}

} // namespace mk
