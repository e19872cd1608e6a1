#pragma once
// The image controls Image1 .. Image72 as a window layer holds them: the picture of each, made from its
// record when the window is built. Each layer brings its own kind of picture.

#include <array>
#include <string>

#include "platform/Form.h"
#include "platform/FormStart.h"

namespace platform {

using ImageControls = std::array<PictureRef, imageControlCount>;

// Makes the picture of every image control with makePicture(record, imageNumber, error), which returns
// null and names the record and its fault in `error` for a damaged one. Each record is checked once, so
// that a damaged record stops start-up before there is any window.
template <typename MakePicture>
ImageControls makeImageControls(const RecordSource& records, MakePicture makePicture) {
    ImageControls images;
    for (int image = 1; image <= imageControlCount; ++image) {
        std::string error;
        images[image - 1] = makePicture(records(image), image, error);
        if (!images[image - 1]) fatalError(error);
    }
    return images;
}

// The picture that Image<imageNumber> holds; there is no other image control to ask for.
inline const PictureRef& pictureOf(const ImageControls& images, int imageNumber) {
    if (imageNumber < 1 || imageNumber > imageControlCount) {
        fatalError("there is no image control Image" + std::to_string(imageNumber));
    }
    return images[imageNumber - 1];
}

}  // namespace platform
