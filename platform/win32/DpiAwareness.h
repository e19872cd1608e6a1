#pragma once

namespace platform::win32 {

// Makes the process aware of screen density, so that Windows does not scale the window: its client
// area, Picture1 and the pointer mapping keep their pixel sizes. Per monitor where the system offers it.
void becomeDpiAware();

}  // namespace platform::win32
