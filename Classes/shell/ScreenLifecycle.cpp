/*
 * Wraps a screen in a scene of its own, and cuts the callbacks of tables and menu items before the
 * screen goes.
 */
#include "shell/ScreenLifecycle.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"

mk::Scene* sceneWithScreen(mk::Layer* screen) {
    mk::Scene* scene = mk::Scene::create();
    if (!scene || !screen) return nullptr;
    scene->addChild(screen);
    return scene;
}

void unhookTable(mk::TableView* table) {
    if (!table) return;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

void unhookMenu(mk::Menu* menu) {
    if (!menu) return;
    // Children that are not menu items fail the cast and are skipped.
    for (mk::Node* child : menu->getChildren())
        if (auto* item = dynamic_cast<mk::MenuItem*>(child)) item->setCallback(nullptr);
}
