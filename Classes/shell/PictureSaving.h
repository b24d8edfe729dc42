#pragma once

#include <string>

class helping;

// The save button of every makeover screen: plays "save.mp3", draws the
// running scene as shown into a window-sized target, writes it as
// "screen_shot_<n>.png" (n from "screen_shot_number") in the writable folder
// and asks the host to put it in the photo gallery with "saveInPhotoGallery"
// ("width", "height", "file_name"). Each screen checks its own ready flag
// first and passes the window size it stored at initialisation.
//
// One save at a time: a press while a save of the same frame is still under
// way does nothing (no sound, no file, no message) and says so in the log.
//
// Only a picture that was written advances the counter and reaches the host;
// a failed write is logged and leaves both alone. Either failure, the file
// not written or the gallery refusing it (the host's answer), is told to the
// player by a short notice over the screen. Returns the file name
// written, or an empty string.
std::string savePictureToGallery(helping* sounds, float width, float height);
