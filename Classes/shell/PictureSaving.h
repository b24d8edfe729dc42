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
// One save at a time: a press while a save is still under way (pressed in
// the same frame, or its file not written yet) does nothing (no sound, no
// file, no message) and says so in the log.
//
// A picture once written is never replaced or lost: the press stores the
// counter (flushed) before anything is written, so no later save can take
// its number; the PNG is written whole under a temporary name off the main
// thread and then takes its own without replacing anything (a taken name is
// passed over). The outcome follows once the file is there: only a picture
// that was written reaches the host; a failed write is logged and its number
// stays unused. Either failure, the file not written or the gallery refusing
// it (the host's answer), is told to the player by a short notice over the
// screen. What a stop leaves half done is mended at the next start
// (PictureRecovery.h).
void savePictureToGallery(helping* sounds, float width, float height);

namespace picture_saving {

// When the outcome of a save follows. On (the default, for the headless host
// and the tests, so that a script plays the same every time): at the end of
// the frame the save was pressed in (or the next one, for a press between
// frames), waiting there for the file if it is not written yet. Off (the
// desktop window): at the end of the first frame after the file is written,
// so that no frame waits for the encoding.
void setOutcomeAtFrameEnd(bool atFrameEnd);
// The name of the last picture written, or empty after a save that failed.
const std::string& lastWritten();
// The file written in the frame, on the main thread, as the game first did
// (the way to measure what the worker saves). Off by default.
void setWritesInTheFrame(bool inFrame);

// At the end of a run and on the way to the background: the save under way
// is finished first (its file whole, its gallery message sent, its counter
// stored) if it can be within the longest wait, else abandoned with a log
// line ("abandoned <when>") and nothing left of it. Nothing under way:
// nothing happens.
void finishUnderWay(const char* when);
// The longest wait of finishUnderWay (3 s).
void setLongestWaitAtEnd(double seconds);
// "saveInPhotoGallery" for the picture `name` of the writable folder, with
// the window size given; the gallery's refusal is told to the player.
void sendToGallery(const std::string& name, float width, float height);
// The highest picture number sent to the gallery ("screen_shot_offered").
int offeredUpTo();
void noteOfferedUpTo(int number);

} // namespace picture_saving
