#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace mk {
class Array;
class Float;
} // namespace mk

// Sounds, hit tests and shuffling shared by every screen. Each screen keeps one;
// it is never added to a scene.
class helping : public mk::Node {
public:
    static helping* create();

    // True when (x, y) lies strictly inside the rectangle at `origin` of the
    // boxed width and height: a point on an edge is outside.
    bool ifPointsInindex(float x, float y, mk::Float* width, mk::Float* height, mk::Vec2 origin);
    // True when the node's position lies in the square of side getWidth(n) whose
    // upper right corner is (x + w/2, y + 2h), edges included.
    bool isCollide(mk::Node* sprite, float x, float y, mk::Float* width, mk::Float* height, int n);
    // Shuffles in place: each position is swapped with one drawn from the whole
    // array. Returns the same array.
    mk::Array* randomArray(mk::Array* array);
    // Plays "Sounds/" + name once, only while "sound_status" is on.
    void playSounds(std::string name);
    // Starts the background loop whatever the sound setting says; callers check it.
    void playBackGroundSounds();

protected:
    friend struct mk::detail::Creator;
    helping() = default;
};
