#pragma once
// Bounded waiting for a state that a test checks.

#include <chrono>
#include <functional>
#include <thread>

// Whether `holds` comes true within `timeout`; asked again every 20 ms until then.
inline bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
