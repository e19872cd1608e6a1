#include "tests/window/VirtualDisplay.h"

#include <signal.h>

#include <chrono>
#include <stdexcept>

#include "tests/window/Patience.h"
#include "tests/window/WaitUntil.h"

// -terminate: Xvfb ends once its last client has gone, so that a test process that dies without its
// destructors (Xlib ends it on a broken connection) leaves no server behind.
VirtualDisplay::VirtualDisplay(int depth)
    : server_("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x" + std::to_string(depth), "-nolisten",
                                "tcp", "-terminate"}) {
    const std::optional<std::string> number = server_.nextLine(patience());
    if (!number) throw std::runtime_error("Xvfb at depth " + std::to_string(depth) + " gave no display: " + server_.errorOutput());
    name_ = ":" + *number;
    session_ = std::make_unique<XSession>(name_);
}

VirtualDisplay::~VirtualDisplay() {
    session_.reset();  // the last client: the server ends with it
    // Asked to end, Xvfb removes its socket and lock file; killed, it would leave them.
    server_.signal(SIGTERM);
    server_.waitForExit(patience());
}

Metacity::Metacity(VirtualDisplay& display)
    : bus_("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address"}) {
    const std::optional<std::string> address = bus_.nextLine(patience());
    if (!address) throw std::runtime_error("dbus-daemon gave no address: " + bus_.errorOutput());
    ChildProcess::EnvironmentChanges environment = display.environment();
    // No accessibility bus either, which would outlive the test too.
    environment.merge(ChildProcess::EnvironmentChanges{{"DBUS_SESSION_BUS_ADDRESS", *address}, {"NO_AT_BRIDGE", "1"}});
    manager_ = std::make_unique<ChildProcess>("/usr/bin/metacity", std::vector<std::string>{"--replace"}, environment);

    // A window manager that follows the conventions names its check window on the root once it manages.
    XSession& x = display.x();
    const Window root = DefaultRootWindow(x.display());
    const bool managing = waitUntil(
        [&] { return !x.longsProperty(root, "_NET_SUPPORTING_WM_CHECK").empty() || manager_->waitForExit({}); },
        patience());
    if (!managing || manager_->waitForExit({})) {
        throw std::runtime_error("metacity does not manage the display: " + manager_->errorOutput());
    }
}
