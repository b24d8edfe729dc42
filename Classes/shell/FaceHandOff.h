#pragma once

#include "engine/base/RefPtr.h"

#include <string>

namespace mk {
class RenderTexture;
class Texture2D;
} // namespace mk

// How the made-up face travels from the make-up screen to the closet. The
// make-up screen photographs her on the closet backdrop and leaves the
// picture in the writable folder as "closet_face_<n>.png", n from
// "closet_screen_number" (a series of its own: gallery pictures are named
// otherwise); the closet reads back the picture written on its way there, and
// no other, and cuts her out of the backdrop by its colours. Both screens take
// the names, the counter and the backdrop from here, so they cannot drift
// apart.

// The backdrop the face is photographed on, stretched over the window.
inline constexpr const char* kFaceBackdropPicture = "CLoset/screen_buttons/temp_cl_background.png";
// Its colours: a ramp from the first (top) to the second (bottom).
struct FaceBackdropColour {
    int r, g, b;
};
inline constexpr FaceBackdropColour kFaceBackdrop[2] = {{222, 210, 255}, {246, 234, 255}};

inline constexpr const char* kFaceCounterKey = "closet_screen_number";
inline constexpr const char* kFacePrefix = "closet_face_";

// The face picture with number n: "closet_face_<n>.png".
std::string facePictureName(int number);
// Saves `picture` as the next face picture in the writable folder: the name
// takes "closet_screen_number" (a damaged counter starts again past the face
// pictures already there), which moves on by one whether or not the write
// succeeds; logs "Path is <name>"; the older face pictures go. Returns the
// name.
std::string saveFacePicture(const mk::RenderTexture* picture);
// Lets go of the face pictures that no closet can show any more: all but the
// newest (kept so that the counter can count on from it), which a closet
// shows only when this run wrote it.
void letGoOfOldFacePictures();
// The full path of the face picture the last saveFacePicture wrote, once:
// empty when that write failed, or when a closet has taken it already.
std::string takeWrittenFacePicture();
// Asks the next closet to put the face on its figure
// ("show_save_picture_closet").
void offerFaceToCloset();

// The face a closet showed, handed to the fresh closet its redo button
// builds: the file it came from may have been replaced by a gallery picture
// of the same name since. Empty when none is being handed over.
mk::RefPtr<mk::Texture2D>& handedOverFace();
