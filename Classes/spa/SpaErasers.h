#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "masks/CCMaskSpa.h"

namespace mk {
class Node;
}
class UndoHistory;

// The pimple catcher's and the blackhead remover's erasers: each is a
// CCMaskSpa compositor (depth 2 on the screen) that shows its picture of
// blemishes as they were and erases them where it is rubbed. Each is made at
// most once a screen, so what was rubbed away stays away; away from its
// picture its target draws nothing.
class SpaErasers {
public:
    enum Kind { Pimples, Blackheads };

    // The screen the compositors stand on, and its window size.
    void attach(mk::Node* screen, float w, float h);
    // Where rubs keep what they change, so it can be taken back.
    void keepStepsIn(UndoHistory* history) { m_history = history; }

    bool made(Kind kind) const { return m_erasers[kind].compositor != nullptr; }
    // Makes the eraser of the blemishes in `picture`; false when it could not
    // be made (logged): the blemishes stay as they are.
    bool make(Kind kind, const char* picture);
    // Rubs the eraser once with its brush at `at` (window).
    void rub(Kind kind, mk::Vec2 at);
    CCMaskSpa* compositor(Kind kind) const { return m_erasers[kind].compositor; }

private:
    struct Eraser {
        mk::RefPtr<mk::Sprite> picture;  // not in the scene: the compositor draws it
        CCMaskSpa* compositor = nullptr; // a child of the screen
    };

    mk::Node* m_screen = nullptr;
    UndoHistory* m_history = nullptr;
    float m_w = 0;
    float m_h = 0;
    Eraser m_erasers[2];
};
