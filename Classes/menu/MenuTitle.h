#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace mk {
class Node;
} // namespace mk

// The main menu's title scene: the backdrop, the logo that beats, the girl who
// slides in from the right and the two glows that turn and pulse.
class MenuTitle {
public:
    // Adds the five pictures to `screen`, the girl off its right edge.
    void build(mk::Node* screen, float w, float h);
    // The glows fade out and in while they turn, for ever.
    void pulseGlows() const;
    // The girl slides in; `sprite` beats for ever.
    void slideInAndBeat(mk::Sprite* sprite, float w) const;

    mk::Sprite* background() const { return m_background.get(); }
    void setBackground(mk::Sprite* sprite) { m_background = sprite; }
    mk::Sprite* logo() const { return m_logo.get(); }
    void setLogo(mk::Sprite* sprite) { m_logo = sprite; }
    mk::Sprite* mainGirl() const { return m_mainGirl.get(); }
    void setMainGirl(mk::Sprite* sprite) { m_mainGirl = sprite; }
    mk::Sprite* glow1() const { return m_glow1.get(); }
    void setGlow1(mk::Sprite* sprite) { m_glow1 = sprite; }
    mk::Sprite* glow2() const { return m_glow2.get(); }
    void setGlow2(mk::Sprite* sprite) { m_glow2 = sprite; }

private:
    mk::RefPtr<mk::Sprite> m_background;
    mk::RefPtr<mk::Sprite> m_logo;
    mk::RefPtr<mk::Sprite> m_mainGirl;
    mk::RefPtr<mk::Sprite> m_glow1;
    mk::RefPtr<mk::Sprite> m_glow2;
};
