#pragma once
// SIGTERM, SIGINT and SIGHUP end the program at once, whatever it is doing: playing, waiting for events,
// or showing the message box of a fatal error, whose loop is SDL's own and reads nothing of the program's.
// The X server takes the program's windows away with its connection.

namespace platform::sdl {

// Installs the handlers; call it before SDL starts, which then keeps its own out. A signal ends the program
// with status 0, as Escape does.
void endOnSignals();

// From now on a signal ends the program with status 1: it is reporting a fatal error.
void signalsEndWithFailure();

}  // namespace platform::sdl
