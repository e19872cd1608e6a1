#pragma once
// Handlers that log each call they receive as one line, for tests that deliver events by hand:
//   activate | click | doubleclick | key CODE | move BUTTON SHIFT X Y

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Form.h"

class LoggingHandlers final : public platform::FormHandlers {
public:
    void onActivate() override { log.push_back("activate"); }
    void onClick() override { log.push_back("click"); }
    void onDoubleClick() override { log.push_back("doubleclick"); }
    void onKeyPress(std::int16_t& keyAscii) override { log.push_back("key " + std::to_string(keyAscii)); }
    void onMouseMove(std::int16_t button, std::int16_t shift, float& x, float& y) override {
        char line[96];
        std::snprintf(line, sizeof line, "move %d %d %.9g %.9g", button, shift, x, y);
        log.push_back(line);
    }
    std::vector<std::string> log;
};
