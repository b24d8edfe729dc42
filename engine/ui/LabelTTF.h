#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/TextRasterizer.h"

#include <string>

namespace mk {

// A line or box of text drawn with a TrueType font. Font names: "bold" is
// DejaVu Sans Bold, "" DejaVu Sans (so is any name not shipped). With a text
// box (dimensions) the label is exactly that size: words wrap to its width and
// what does not fit is cut off; without one it is as large as its text. The
// text is white, tinted by setColor; anchored at the centre like any sprite.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_style.box; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }

    // For text from outside (a feed): with a box, text that does not fit is
    // drawn smaller, down to `smallestSize`, and what still does not fit ends
    // in an ellipsis at a word, so no line is ever cut by the box's edge.
    // 0 (the default) draws the text at its size and cuts it at the box.
    void setShrinkToFit(float smallestSize);
    // What is drawn: the text (perhaps shortened) and its size.
    const std::string& shownText() const { return m_shownText; }
    float shownFontSize() const { return m_shownSize; }

protected:
    friend struct detail::Creator;
    LabelTTF() = default;

private:
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);
    void render();
    // The text and size to draw so that it fits the box.
    void fitToBox(TextStyle& style, std::string& text) const;
    int textHeight(const std::string& text, float size) const;

    std::string m_text;
    std::string m_fontName;
    TextStyle m_style;
    float m_smallestSize = 0;
    std::string m_shownText;
    float m_shownSize = 0;
};

} // namespace mk
