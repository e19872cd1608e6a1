// SIGTERM, SIGINT and SIGHUP end the program in every state without leaving a window behind: while it
// plays, while a window waits for events, and while the message box of a failed start-up is up with no
// window manager to close it. Each case on an X server of its own.
#include <gtest/gtest.h>

#include "tests/window/ProgramWindow.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/WaitUntil.h"

#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

struct State {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    // The window that shows the program is in this state, once it is.
    std::function<std::optional<Window>(XSession&, ChildProcess&)> window;
    int status;  // what the program ends with
};

std::optional<Window> windowOf(XSession& x, ChildProcess& program) { return x.waitForWindowOf(program.pid(), patience()); }

void checkEndsOnSignal(const State& state, int signal) {
    VirtualDisplay display;
    ChildProcess program(state.program, state.arguments, display.environment());
    const std::optional<Window> window = state.window(display.x(), program);
    ASSERT_TRUE(window) << "not in the state; stderr: " << program.errorOutput();

    program.signal(signal);
    const std::optional<int> status = program.waitForExit(patience());
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), state.status);
    EXPECT_TRUE(waitUntil([&] { return !display.x().isViewableTopLevel(*window); }, patience())) << "its window stays";
}

TEST(EndSignals, EndTheProgramInEveryStateWithoutLeavingAWindow) {
    const State states[] = {
        {"playing", VIEWER_PATH, {}, windowOf, 0},
        {"waiting for events", ECHO_WINDOW_PATH, {},
         [](XSession& x, ChildProcess& program) -> std::optional<Window> {
             if (program.nextLine(patience()) != "ready") return std::nullopt;
             return windowOf(x, program);
         },
         0},
        {"showing the error box of a damaged record", ECHO_WINDOW_PATH, {"--damage-record", "17"},
         [](XSession& x, ChildProcess&) { return x.waitForNewWindowNamed("ZORPtoMOQ", {}, patience()); }, 1},
    };
    for (const State& state : states) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(state.name) + ", " + sigabbrev_np(signal));
            checkEndsOnSignal(state, signal);
        }
    }
}

}  // namespace
