#pragma once

#include "engine/base/Geometry.h"

namespace mk {
class Node;
}

// Converts design lengths (768 x 1024 design screen) to the device window and
// scales pictures drawn for the design screen.
class Utils {
public:
    static float getWidth(float x);
    static float getHeight(float y);
    // Stretches the node so that its bounding box covers the window exactly.
    static void makeFullSize(mk::Node* node);
    // Scales the node uniformly by window width / 768.
    static void makeMultiResolution(mk::Node* node);
    // The tall device: a drawing view exactly 1136 pixels wide or high, for
    // which some screens choose other pictures or positions.
    static bool isTallDevice();
    // A point given as fractions (fx, fy) of a w x h window, for a picture
    // that scales with the width and belongs with the face (centred at 0.4 of
    // the height): on the tall device its height keeps to the face's scale
    // around the face's centre; elsewhere it is fy of the height.
    static mk::Vec2 byTheFace(float fx, float fy, float w, float h);
};
