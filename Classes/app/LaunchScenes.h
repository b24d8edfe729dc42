#pragma once

#include <string>

namespace mk {
class Scene;
}

// Scenes a launch may open by name in place of the main menu (the hosts'
// `--scene NAME`); nothing in the game leads to them.
bool isLaunchSceneName(const std::string& name);
// For usage texts: the names, '|'-separated.
const char* launchSceneNames();
// A new scene of that name; null (logged) for an unknown name.
mk::Scene* launchSceneNamed(const std::string& name);
