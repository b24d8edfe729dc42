#pragma once

#include <functional>
#include <string>

namespace mk::assets {

// How far a folder (or one file) of the asset root has come. On most hosts every file is
// there from the start; the browser page fetches a screen's folder while the
// game runs.
struct Arrival {
    bool here = true;   // every file of the folder is in (or nothing more will come)
    float fraction = 1; // how much of it is in, 0..1
};

// The host's answer for a folder. Asking also tells the host the player
// wants that folder now, ahead of any other still on its way.
using ArrivalCheck = std::function<Arrival(const std::string& folder)>;
void setArrivalCheck(ArrivalCheck check);
Arrival arrival(const std::string& folder);

// What the bar of a screen that is opening shows: the screen's folder and the
// fraction on the bar (0..1), or a negative fraction once the bar is gone.
// A host with words of its own beside the bar (the browser page) listens.
using OpeningListener = std::function<void(const std::string& folder, float fraction)>;
void setOpeningListener(OpeningListener listener);
void opening(const std::string& folder, float fraction);

} // namespace mk::assets
