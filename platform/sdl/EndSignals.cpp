#include "platform/sdl/EndSignals.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#if defined(__linux__)
#include <pthread.h>
#include <sys/prctl.h>
#endif

namespace platform::sdl {

namespace {

volatile sig_atomic_t statusOnSignal = EXIT_SUCCESS;

extern "C" void endNow(int) { _exit(statusOnSignal); }

#if defined(__linux__)
// SDL shows a message box from a child process of its own and waits for it. Such a child must not outlive
// the program, or its box would stay on the screen.
pid_t forkingProcess = 0;

void noteForkingProcess() { forkingProcess = getpid(); }

void endWithParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forkingProcess) _exit(EXIT_FAILURE);  // the parent ended before the line above
}
#endif

}  // namespace

void endOnSignals() {
    struct sigaction action {};
    action.sa_handler = endNow;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
#if defined(__linux__)
    pthread_atfork(noteForkingProcess, nullptr, endWithParent);
#endif
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void signalsEndWithFailure() { statusOnSignal = EXIT_FAILURE; }

}  // namespace platform::sdl
