#pragma once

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
};
