#pragma once

namespace mk {
class Layer;
} // namespace mk

// The main menu's hand-off to the promotion: each menu built asks the feed
// client for the game to promote (the client asks once a run and lives for
// the rest of it; the pop-up shows what it found).
void askForPromotion(mk::Layer* menu);
