/*
 * Runs the form with the given window factory and embeddedFrameRecord.
 */
#include "frames/EmbeddedFrames.h"
#include "platform/Form.h"
#include "platform/FormStart.h"

void platform::startForm(const WindowFactory& makeWindow) { runForm(makeWindow, embeddedFrameRecord); }
