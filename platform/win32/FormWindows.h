#pragma once
// The window ZORPtoMOQ and its one control, the picture box Picture1, as Win32 windows: their classes,
// styles, sizes and places. What their messages mean is the form's business.

#include <windows.h>

namespace platform::win32 {

// Receives every message of the two windows once they exist.
class WindowMessages {
public:
    virtual LRESULT windowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT picture1Message(HWND picture1, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~WindowMessages() = default;
};

struct FormWindows {
    HWND window = nullptr;
    HWND picture1 = nullptr;
};

// The window's caption, exactly.
inline constexpr wchar_t windowCaption[] =
    L"ZORP to MOQ    in 3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";
static_assert(sizeof windowCaption / sizeof *windowCaption - 1 == 81);

// The window's own style: a caption and a thin frame; no system menu (so no close box), no minimise or
// maximise box, no sizing frame.
inline constexpr DWORD windowStyle = WS_CAPTION | WS_BORDER | WS_CLIPCHILDREN;

// Creates the window, still hidden, with a client area of 952 x 551 pixels, the whole window centred on
// the work area of the screen, and Picture1 filling its width from the top. Null windows on failure
// (GetLastError says why).
FormWindows createFormWindows(WindowMessages& receiver);

}  // namespace platform::win32
