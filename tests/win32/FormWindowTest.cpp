// The Win32 form's window as Windows itself reports it: classes, styles, sizes, place and focus, and the
// delivery of input only inside the processing of pending events. Needs a display (under Wine, X).
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "frames/EmbeddedFrames.h"
#include "platform/win32/Win32Form.h"
#include "tests/LoggingHandlers.h"

namespace {

using platform::win32::FormWindows;

// All tests share one form and its windows, so anything a test changes, such as showing the
// window, stays for the tests that follow.
class FormWindow : public testing::Test {
protected:
    // One form for the whole test program: a process registers its window classes once.
    static platform::win32::Win32Form& form() {
        // The form is built on the first call and kept until the process exits.
        static platform::win32::Win32Form form(embeddedFrameRecord);
        return form;
    }
    const FormWindows& windows = form().windows();
};

TEST_F(FormWindow, CaptionAndAThinFrameOnlyAroundA952By551ClientArea) {
    wchar_t caption[128] = {};
    GetWindowTextW(windows.window, caption, 128);
    EXPECT_EQ(std::wstring(caption), L"ZORP to MOQ    in 3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit");

    const LONG_PTR style = GetWindowLongPtrW(windows.window, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    // Without a system menu, minimise or maximise boxes or a sizing frame, the caption is the
    // window's only decoration. The style is printed in hex on failure.
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << std::hex << style;

    RECT client{};
    GetClientRect(windows.window, &client);
    // A client rectangle always starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(std::pair(client.right, client.bottom), std::pair(952L, 551L));
}

TEST_F(FormWindow, WholeWindowCentredOnTheWorkArea) {
    RECT work{}, outer{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(windows.window, &outer);
    // Opposite margins may differ by one pixel. For example, a 1920-wide work area and a 967-wide
    // window leave 953, split 476 and 477.
    const long left = outer.left - work.left, right = work.right - outer.right;
    const long top = outer.top - work.top, bottom = work.bottom - outer.bottom;
    EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
    EXPECT_LE(std::abs(top - bottom), 1) << top << " " << bottom;
}

TEST_F(FormWindow, Picture1FillsTheWidthFromTheTopAndTakesDoubleClicks) {
    EXPECT_EQ(GetParent(windows.picture1), windows.window);
    RECT surface{};
    GetWindowRect(windows.picture1, &surface);
    // A RECT is two POINTs, so both corners are converted from screen to window client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, windows.window, reinterpret_cast<POINT*>(&surface), 2);
    // Picture1 is 768 high, taller than the 551-pixel client area, so its lower part lies outside
    // it.
    EXPECT_EQ(std::tuple(surface.left, surface.top, surface.right, surface.bottom), std::tuple(0L, 0L, 952L, 768L));
    // With CS_DBLCLKS, Windows sends WM_LBUTTONDBLCLK for the second press instead of another
    // WM_LBUTTONDOWN.
    EXPECT_TRUE(GetClassLongPtrW(windows.picture1, GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(FormWindow, ClassCarriesTheProgramsIcon) {
    for (const int which : {GCLP_HICON, GCLP_HICONSM}) {
        const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(windows.window, which));
        ICONINFO info{};
        ASSERT_TRUE(icon && GetIconInfo(icon, &info)) << which;
        BITMAP mask{};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        // The large and small class icons are compared with the system's sizes for each.
        EXPECT_EQ(mask.bmWidth, which == GCLP_HICON ? GetSystemMetrics(SM_CXICON) : GetSystemMetrics(SM_CXSMICON));
        // GetIconInfo makes copies of the icon's bitmaps, which the caller must delete.
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
}

TEST_F(FormWindow, TheProcessIsAwareOfScreenDensity) { EXPECT_TRUE(IsProcessDPIAware()); }

TEST_F(FormWindow, ShownWithTheFocusOnPicture1WhichGetsItBackFromTheWindow) {
    // The handlers are static, so they outlive this test while the shared form lives on.
    static LoggingHandlers handlers;
    form().show(handlers);
    EXPECT_TRUE(IsWindowVisible(windows.window));
    EXPECT_EQ(GetFocus(), windows.picture1);
    // Focus given to the main window must come back to Picture1.
    SetFocus(windows.window);
    EXPECT_EQ(GetFocus(), windows.picture1);
}

TEST_F(FormWindow, InputReachesTheHandlersOnlyInsideDoEvents) {
    static LoggingHandlers handlers;
    form().show(handlers);
    PostMessageW(windows.picture1, WM_CHAR, L'+', 0);
    PostMessageW(windows.picture1, WM_CHAR, L'-', 0);
    // Posted messages only wait in the queue until doEvents runs, so nothing has reached the
    // handlers yet.
    EXPECT_TRUE(handlers.log.empty());
    form().doEvents();
    // Moves of the real pointer may come too, wherever it happens to be.
    std::erase_if(handlers.log, [](const std::string& line) { return line.starts_with("move "); });
    // Each key is logged as its character code: '+' is 43 and '-' is 45.
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"key 43", "key 45"}));
    MSG left;
    // PM_NOREMOVE only looks at the queue, so this check leaves any message where it is.
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE)) << "doEvents returns with nothing pending";
}

}  // namespace
