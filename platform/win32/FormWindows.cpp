#include "platform/win32/FormWindows.h"

#include "platform/Picture1Geometry.h"

namespace platform::win32 {

namespace {

constexpr wchar_t windowClass[] = L"ZORPtoMOQ";
constexpr wchar_t picture1Class[] = L"Picture1";
constexpr int programIcon = 1;  // the icon group of the resource script

// Messages that come before WM_NCCREATE (WM_GETMINMAXINFO) have no receiver yet.
template <LRESULT (WindowMessages::*handle)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* receiver = reinterpret_cast<WindowMessages*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!receiver) return DefWindowProcW(window, message, wParam, lParam);
    return (receiver->*handle)(window, message, wParam, lParam);
}

HICON loadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(programIcon), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0));
}

bool registerClasses(HINSTANCE instance) {
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = forward<&WindowMessages::windowMessage>;
    window.hInstance = instance;
    window.hIcon = loadProgramIcon(instance, SM_CXICON, SM_CYICON);
    window.hIconSm = loadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window.lpszClassName = windowClass;

    // Double-clicks arise on Picture1, the only place where the pointer meets the window.
    WNDCLASSEXW picture1{};
    picture1.cbSize = sizeof picture1;
    picture1.style = CS_DBLCLKS;
    picture1.lpfnWndProc = forward<&WindowMessages::picture1Message>;
    picture1.hInstance = instance;
    picture1.hCursor = window.hCursor;
    picture1.lpszClassName = picture1Class;
    return RegisterClassExW(&window) && RegisterClassExW(&picture1);
}

// The outer rectangle of a window whose client area is the form's, centred on the work area.
RECT centredWindowRect() {
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, windowStyle, FALSE, 0);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace

FormWindows createFormWindows(WindowMessages& receiver) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerClasses(instance)) return {};
    const RECT at = centredWindowRect();
    FormWindows windows;
    windows.window = CreateWindowExW(0, windowClass, windowCaption, windowStyle, at.left, at.top,
                                     at.right - at.left, at.bottom - at.top, nullptr, nullptr, instance, &receiver);
    if (!windows.window) return {};
    // Taller than the client area: its lower part and bottom edge are never on the screen.
    windows.picture1 = CreateWindowExW(0, picture1Class, L"", WS_CHILD | WS_VISIBLE, 0, 0, surfaceWidth,
                                       surfaceHeight, windows.window, nullptr, instance, &receiver);
    if (!windows.picture1) return {};
    return windows;
}

}  // namespace platform::win32
