#pragma once

// At every start, before the first screen: what a stopped run (a kill, a
// flat battery) left half done with the player's pictures is mended.
// - The saves' own leftovers in the writable folder (".writing-" temporaries
//   whose process is gone): a whole picture takes its name again (the next
//   free one if that is taken), a torn one is removed; both are logged.
// - The face pictures the closet can no longer show are let go.
// - The counters count on from the pictures on disk when they fell behind.
// - A picture the gallery never received (written, but the run stopped
//   before its "saveInPhotoGallery") is offered to it once more, logged.
namespace picture_recovery {

void atStart();

} // namespace picture_recovery
