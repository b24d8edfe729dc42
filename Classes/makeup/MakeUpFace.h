#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace mk {
class Node;
}

// The girl's pictures on the make-up screen: the background and the face
// (which travel with the base stack), the mascara and eyeliner pictures, the
// eyes, the eyebrows and the hair. The screen keeps each of them.
class MakeUpFace {
public:
    // The background (stretched over the window) and the face in skin tone
    // `tone`, not yet in a layer.
    void buildBase(float w, float h, int tone = 1);
    // The mascara and eyeliner pictures (depth 2), then the eyes, eyebrows and
    // hair (depth 3), children of `screen`.
    void buildFeatures(mk::Node* screen, float w, float h);

    mk::Sprite* background() const { return m_background.get(); }
    void setBackground(mk::Sprite* s) { m_background = s; }
    mk::Sprite* face() const { return m_face.get(); }
    void setFace(mk::Sprite* s) { m_face = s; }
    mk::Sprite* eyeLiner() const { return m_eyeLiner.get(); }
    void setEyeLiner(mk::Sprite* s) { m_eyeLiner = s; }
    mk::Sprite* eye() const { return m_eye.get(); }
    void setEye(mk::Sprite* s) { m_eye = s; }
    mk::Sprite* maskara() const { return m_maskara.get(); }
    void setMaskara(mk::Sprite* s) { m_maskara = s; }
    mk::Sprite* eyeBrow() const { return m_eyeBrow.get(); }
    void setEyeBrow(mk::Sprite* s) { m_eyeBrow = s; }
    mk::Sprite* hair() const { return m_hair.get(); }
    void setHair(mk::Sprite* s) { m_hair = s; }

private:
    mk::RefPtr<mk::Sprite> m_background, m_face, m_eye, m_eyeBrow, m_hair, m_eyeLiner, m_maskara;
};
