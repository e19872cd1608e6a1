#include "platform/win32/DpiAwareness.h"

#include <windows.h>

namespace platform::win32 {

void becomeDpiAware() {
    // SetProcessDpiAwarenessContext came with Windows 10 1703: looked up, so the program starts on older
    // systems too.
    using SetAwarenessContext = BOOL(WINAPI*)(HANDLE);
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext");
    const auto setAwarenessContext = reinterpret_cast<SetAwarenessContext>(reinterpret_cast<void*>(found));
    if (setAwarenessContext && setAwarenessContext(perMonitorV2)) return;
    SetProcessDPIAware();
}

}  // namespace platform::win32
