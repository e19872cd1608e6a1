#pragma once
// Starting the form from picture records of any source: the program passes its embedded records, a test
// window may pass others. Each window layer implements runForm.

#include <cstdint>
#include <functional>
#include <span>

#include "platform/Form.h"

namespace platform {

// Where the form finds the picture record of image control Image<imageNumber>.
using RecordSource = std::function<std::span<const std::uint8_t>(int imageNumber)>;

// Builds the form from `records` (which must outlive it), lets makeWindow create the object that handles
// its events, shows the window and delivers the activation event. A damaged record stops start-up with a
// message that names it. Does not return.
[[noreturn]] void runForm(const WindowFactory& makeWindow, const RecordSource& records);

}  // namespace platform
