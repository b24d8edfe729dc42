#include "engine/ui/LabelTTF.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontLookup.h"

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

void LabelTTF::render() {
    TextBitmap bitmap;
    if (!TextRasterizer::platform().render(m_text, m_style, bitmap)) {
        log("LabelTTF: cannot draw \"%s\" with font '%s'", m_text.c_str(), m_fontName.c_str());
    }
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

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_style.vAlignment) return;
    m_style.vAlignment = alignment;
    render();
}

} // namespace mk
