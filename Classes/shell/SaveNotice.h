#pragma once

// A short line over the running scene when a picture did not reach the
// gallery (or, from a host, where it went): the pink card of the game's pop-ups with one line on
// it. It shows at once, stays `kSaveNoticeShown` seconds, fades out over `kSaveNoticeFade` and goes
// by itself. A second notice replaces the first.
#include <string>

namespace save_notice {

constexpr float kShown = 2.0f;
constexpr float kFade = 0.5f;
// Above the screens, below the promotion pop-up (which takes the largest int).
constexpr int kDepth = 2147483646;
constexpr int kTag = 0x5A7E;

enum class Why {
    NotWritten,     // the picture file could not be written
    GalleryRefused, // the host answered that the gallery did not take it
};

void show(Why why);
// The same card with a line of the host's (where a saved picture went, on a
// host that hands it on to the player itself).
void showLine(const std::string& text);

// The host answers "saveInPhotoGallery" only when the gallery refused the
// picture ("saved": "false"); that answer shows the notice on whatever
// screen runs when it arrives.
void listenForGalleryAnswer();

} // namespace save_notice
