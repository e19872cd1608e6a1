#pragma once
// An X server of a test's own: the one behind XSession::shared(), or one for what that cannot give,
// another colour depth or a window manager. Everything started here ends with the object that started it.

#include <memory>
#include <string>

#include "tests/window/ChildProcess.h"
#include "tests/window/XSession.h"

class VirtualDisplay {
public:
    // Starts Xvfb with one 1280 x 1024 screen of `depth` bits; throws if it gives no display.
    explicit VirtualDisplay(int depth = 24);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    const std::string& name() const { return name_; }
    // What puts a program started by the test on this display.
    ChildProcess::EnvironmentChanges environment() const { return {{"DISPLAY", name_}}; }
    // The test's own connection to this display.
    XSession& x() { return *session_; }

private:
    ChildProcess server_;
    std::string name_;
    std::unique_ptr<XSession> session_;
};

// metacity managing a display, with a message bus of its own (it would otherwise start one that outlives
// the test).
class Metacity {
public:
    // Returns once metacity manages the screen; throws if it does not.
    explicit Metacity(VirtualDisplay& display);

private:
    ChildProcess bus_;
    std::unique_ptr<ChildProcess> manager_;
};
