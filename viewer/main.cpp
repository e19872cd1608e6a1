/*
 * Builds the window's handlers in place once the platform supplies its form.
 */
#include <optional>

#include "viewer/ZORPtoMOQ.h"

int main(int, char**) {
    std::optional<ZORPtoMOQ> window;
    platform::startForm([&window](platform::Form& form) -> platform::FormHandlers& { return window.emplace(form); });
}
