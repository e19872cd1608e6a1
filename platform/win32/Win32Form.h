#pragma once
// The form runtime on Win32: the window ZORPtoMOQ with its child window Picture1, and the pictures of
// Image1 .. Image72.

#include <windows.h>

#include <memory>

#include "platform/Form.h"
#include "platform/FormStart.h"
#include "platform/ImageControls.h"
#include "platform/win32/FormWindows.h"
#include "platform/win32/MessageDelivery.h"
#include "platform/win32/Win32Picture.h"

namespace platform::win32 {

class Win32Form final : public Form, private WindowMessages {
public:
    // Makes the picture of each image control from its record (which must outlive the form) and builds
    // the window, still hidden. Any failure is fatal, a damaged record included.
    explicit Win32Form(const RecordSource& records);
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    // Shows the window with the keyboard focus on Picture1. From then on doEvents delivers the events of
    // Picture1 to `handlers`.
    void show(FormHandlers& handlers);
    // Delivers events as they come, for a window whose activation handler has returned.
    [[noreturn]] void runEventLoop();

    const FormWindows& windows() const { return windows_; }

    PictureRef takePicture(int imageNumber) override;
    void showPicture(const PictureRef& picture) override;
    void doEvents() override;
    void clear() override;
    [[noreturn]] void end() override;

private:
    LRESULT windowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT picture1Message(HWND picture1, UINT message, WPARAM wParam, LPARAM lParam) override;
    [[noreturn]] void closeRequested();

    ImageControls images_;
    FormWindows windows_;
    FormHandlers* handlers_ = nullptr;
    std::shared_ptr<const Win32Picture> shown_;
    InputState input_;
};

}  // namespace platform::win32
