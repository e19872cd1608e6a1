#pragma once
// The viewer's one window: it fills its frame table at activation, then plays the current lift's 24
// frames in an endless loop that its input handlers steer through the playback state.

#include <array>
#include <cstdint>

#include "platform/Form.h"
#include "viewer/PlaybackState.h"

class ZORPtoMOQ final : public platform::FormHandlers {
public:
    explicit ZORPtoMOQ(platform::Form& form) : form_(form) {}

    // Loads the frame table, sets the start values and runs the playback loop. Never returns.
    void onActivate() override;
    // Switches mouse mode on and off, setting the playing mode aside and putting it back.
    void onClick() override;
    // Quits.
    void onDoubleClick() override;
    // Holds the frame on screen for the delay count, then handles the pending window events once.
    void delay();
    void onKeyPress(std::int16_t& keyAscii) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float& x, float& y) override;

    // One pass of the playback loop: the frame step, the show, the delay.
    void playbackPass();

    PlaybackState state;

private:
    void quit();  // clears the window and ends the program

    platform::Form& form_;
    std::array<platform::PictureRef, frameCount> frames;
    bool activated_ = false;
};
