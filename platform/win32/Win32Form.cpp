#include "platform/win32/Win32Form.h"

#include <cstdlib>
#include <string>

#include "platform/Picture1Geometry.h"
#include "platform/win32/DpiAwareness.h"
#include "platform/win32/Picture1Painting.h"

namespace platform::win32 {

namespace {

[[noreturn]] void fatalWin32Error(const std::string& what) {
    fatalError(what + " (Windows error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

Win32Form::Win32Form(const RecordSource& records) {
    becomeDpiAware();
    images_ = makeImageControls(records, loadPicture);
    windows_ = createFormWindows(*this);
    if (!windows_.window) fatalWin32Error("cannot create the window");
}

void Win32Form::show(FormHandlers& handlers) {
    handlers_ = &handlers;
    ShowWindow(windows_.window, SW_SHOW);
    SetForegroundWindow(windows_.window);
    // Picture1 is the window's only control, so it holds the keyboard focus.
    SetFocus(windows_.picture1);
    UpdateWindow(windows_.window);
}

void Win32Form::runEventLoop() {
    for (;;) {
        WaitMessage();
        doEvents();
    }
}

PictureRef Win32Form::takePicture(int imageNumber) { return pictureOf(images_, imageNumber); }

void Win32Form::showPicture(const PictureRef& picture) {
    auto next = std::dynamic_pointer_cast<const Win32Picture>(picture);
    if (!next) fatalError("Picture1 was given no picture to show");
    if (next == shown_) return;  // a held frame needs no painting
    shown_ = next;
    // Painted at the next doEvents, which puts it on the screen at once: Wine copies a window to the
    // X server when the program looks at its events, and a frame drawn right after that copy could
    // overtake it and leave the frame before unseen.
    const RECT inner{innerLeft, innerTop, innerLeft + innerWidth, innerTop + innerHeight};
    if (!InvalidateRect(windows_.picture1, &inner, FALSE)) fatalWin32Error("cannot show the picture");
}

void Win32Form::doEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Picture1 covers the whole client area, so the window holds no drawing of its own to erase.
void Win32Form::clear() {}

void Win32Form::end() {
    DestroyWindow(windows_.window);
    std::exit(EXIT_SUCCESS);
}

// The window has no close box; a close that reaches it anyway (Alt+F4) quits as Escape does.
void Win32Form::closeRequested() {
    clear();
    end();
}

LRESULT Win32Form::windowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            closeRequested();
        case WM_SETFOCUS:
            // The window passes the focus on whenever it gets it back.
            SetFocus(windows_.picture1);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT Win32Form::picture1Message(HWND picture1, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(picture1, &paint);
            const bool painted = dc && paintPicture1(dc, shown_.get());
            EndPaint(picture1, &paint);
            if (!painted) fatalWin32Error("cannot paint Picture1");
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // painting covers everything
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The release comes here wherever the pointer is, so that it cannot end another press.
            SetCapture(picture1);
            break;
        case WM_LBUTTONUP:
            ReleaseCapture();
            break;
        default:
            break;
    }
    if (handlers_ && deliverMessage(message, wParam, lParam, *handlers_, input_)) return 0;
    return DefWindowProcW(picture1, message, wParam, lParam);
}

}  // namespace platform::win32

void platform::runForm(const WindowFactory& makeWindow, const RecordSource& records) {
    win32::Win32Form form(records);
    FormHandlers& handlers = makeWindow(form);
    form.show(handlers);
    handlers.onActivate();
    form.runEventLoop();
}
