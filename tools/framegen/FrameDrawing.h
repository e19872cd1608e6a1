#pragma once
// Draws the frame pictures from the kinematic model of the mechanism.

#include "platform/PictureRecord.h"

// Frame `frame` (0..23) of lift `lift` (0..2), as frame picture 24 * lift + frame + 1: 949 x 548 pixels,
// top-down, using only the colour-table indices 0 (black), 9 (red), 10 (green), 12 (blue) and 15 (white),
// with the sixteen standard colours in entries 0..15 of its palette.
platform::IndexedPicture drawFrame(int lift, int frame);
