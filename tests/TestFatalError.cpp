#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Form.h"

// The tests' stand-in for the backend's fatal error: the message on stderr, then a failure exit, which
// death tests observe.
void platform::fatalError(std::string_view message) {
    std::fprintf(stderr, "ZORPtoMOQ: %s\n", std::string(message).c_str());
    std::exit(EXIT_FAILURE);
}
