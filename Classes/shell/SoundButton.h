#pragma once

namespace mk {
class Node;
}
class helping;

// The pictures of a makeover screen's sound button.
struct SoundButtonPictures {
    const char* on;       // normal picture while sound is on
    const char* off;      // normal picture while sound is off
    const char* selected; // pressed picture, either way
};

// The sound button of the makeover screens: flips "sound_status", shows the
// matching normal picture on the menu's child with `tag`, and starts the
// background loop or stops it (releasing it). Nothing happens when the menu
// holds no such button.
void flipSoundButton(helping* sounds, mk::Node* menu, int tag, const SoundButtonPictures& pictures);
