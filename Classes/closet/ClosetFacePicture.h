#pragma once

#include "shell/FaceHandOff.h"

#include <cstddef>
#include <string>

namespace mk {
class Sprite;
class Texture2D;
} // namespace mk

// The made-up face the make-up screen photographs for the closet: the whole
// make-up scene on the closet backdrop ("temp_cl_background.png", a soft
// ramp of lilac, kFaceBackdrop in shell/FaceHandOff.h) with everything but
// the girl hidden. The closet cuts the girl's head out of it (every colour of
// the backdrop becomes transparent) and puts it on the figure in place of the
// stock head.
namespace closet {

// A face picture is a photograph of the window: one larger than the window
// (or than kFacePictureMaxBytes on disk) is not one and is never decoded.
inline constexpr std::size_t kFacePictureMaxBytes = 16u << 20;
// The largest width or height of a face picture: the window's larger side.
int facePictureMaxSide();

// A sprite of the head cut out of the picture at `fullPath` (hair, face and
// neck; backdrop transparent), or null with a log line when the file is
// missing, too large or is not a picture.
mk::Sprite* createFacePicture(const std::string& fullPath);
// The same head from a picture already cut out (the texture of such a sprite),
// for a fresh closet that keeps the face the last one showed.
mk::Sprite* createFacePicture(mk::Texture2D* cutOut);

// Scales and places the cut-out so that the face's eyes sit where the stock
// figure has them and the face has the figure's head size. `figure` is the
// figure sprite, already scaled and placed.
void placeFacePicture(mk::Sprite* face, const mk::Sprite* figure);

} // namespace closet
