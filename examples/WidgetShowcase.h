#pragma once

namespace mk {
class Scene;
}

namespace examples {

// A scene that shows the engine's widgets working together: a menu of two
// buttons, a horizontal and a vertical table view that scroll by finger, a
// swipe recogniser, labels and a particle emitter. Hosts can run it to try
// input and drawing without the game. Its pictures are made in code; the
// spray uses "spa/shower.plist" when the assets have it.
//
// What it reacts to: "Spray" stops or restarts the emitter, "Count" counts up;
// a tap on a cell of either table names the cell; a left or right swipe names
// its direction; the Back key ends the director.
mk::Scene* createWidgetShowcaseScene();

} // namespace examples
