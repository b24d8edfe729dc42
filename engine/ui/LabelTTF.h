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

protected:
    friend struct detail::Creator;
    LabelTTF() = default;

private:
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);
    void render();

    std::string m_text;
    std::string m_fontName;
    TextStyle m_style;
};

} // namespace mk
