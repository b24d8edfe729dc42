#pragma once

#include <memory>
#include <string>

namespace mk {
class Application;
}

namespace examples {

// An application object that runs one of the engine's showcase scenes
// ("engine", "widgets", "masks") instead of the game; null for an unknown name.
std::unique_ptr<mk::Application> createShowcaseApplication(const std::string& name);

} // namespace examples
