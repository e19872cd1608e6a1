/*
 * Starts the SDL form on the frame records embedded in the program.
 */
#include "frames/EmbeddedFrames.h"
#include "platform/Form.h"
#include "platform/sdl/SdlForm.h"

void platform::startForm(const WindowFactory& makeWindow) { sdl::runForm(makeWindow, embeddedFrameRecord); }
