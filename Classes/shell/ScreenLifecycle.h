#pragma once

// What every screen does alike when it is made and when it goes.

#include "engine/base/Create.h"

namespace mk {
class Layer;
class Menu;
class Scene;
class TableView;
} // namespace mk

// Initialises a screen made with new: on success it goes to the autorelease
// pool and is returned, otherwise it is destroyed and null is returned.
template <class Screen> Screen* adoptScreen(Screen* screen) {
    return mk::adopt(screen, [](Screen& s) { return s.init(); });
}

// A new scene holding the screen alone; null when either is missing.
mk::Scene* sceneWithScreen(mk::Layer* screen);

// A screen's tables and menu items may outlive it when someone else holds
// them: once unhooked they no longer call back into it.
void unhookTable(mk::TableView* table);
void unhookMenu(mk::Menu* menu);
