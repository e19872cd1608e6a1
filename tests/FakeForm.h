#pragma once
// A form without a window: records what the window asks of it and runs a scripted input step at each
// event processing, so the start-up, the loop and the handlers run in a plain test process.

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/Form.h"

// Thrown by FakeForm::end(); the test catches it where the real program would have exited.
struct ProgramEnded {};

class FakePicture final : public platform::Picture {
public:
    explicit FakePicture(int imageNumber) : imageNumber(imageNumber) {}
    const int imageNumber;
};

class FakeForm final : public platform::Form {
public:
    platform::PictureRef takePicture(int imageNumber) override {
        log.push_back(Call::take);
        taken.push_back(imageNumber);
        return std::make_shared<FakePicture>(imageNumber);
    }
    void showPicture(const platform::PictureRef& picture) override {
        log.push_back(Call::show);
        shown.push_back(dynamic_cast<const FakePicture&>(*picture).imageNumber);
    }
    void doEvents() override {
        log.push_back(Call::doEvents);
        ++eventProcessings;
        if (onEvents) onEvents(eventProcessings);
    }
    void clear() override { log.push_back(Call::clear); }
    [[noreturn]] void end() override {
        log.push_back(Call::end);
        throw ProgramEnded{};
    }

    enum class Call { take, show, doEvents, clear, end };
    std::vector<Call> log;
    std::vector<int> taken;  // image numbers, in the order taken
    std::vector<int> shown;  // image numbers of the pictures shown, in order
    int eventProcessings = 0;
    // Runs at each event processing with its 1-based number: the test's stand-in for arriving input.
    std::function<void(int)> onEvents;
};
