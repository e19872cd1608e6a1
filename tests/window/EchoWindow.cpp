// A window on the real form runtime whose handlers print what they receive, one line per event:
//   ready | key CODE | move BUTTON SHIFT X Y | click | doubleclick
// At activation it shows Image1, takes the other pictures as the viewer does, and then waits for
// events; Escape quits.
//   echo_window [--damage-record N]   (N: an image whose picture record is cut short)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "frames/EmbeddedFrames.h"
#include "platform/FormStart.h"

namespace {

class EchoHandlers final : public platform::FormHandlers {
public:
    explicit EchoHandlers(platform::Form& form) : form_(form) {}

    void onActivate() override {
        form_.showPicture(form_.takePicture(1));
        for (int image = 2; image <= platform::imageControlCount; ++image) form_.takePicture(image);
        print("ready");
    }
    void onClick() override { print("click"); }
    void onDoubleClick() override { print("doubleclick"); }
    void onKeyPress(std::int16_t& keyAscii) override {
        print("key " + std::to_string(keyAscii));
        if (keyAscii == 27) {
            form_.clear();
            form_.end();
        }
    }
    void onMouseMove(std::int16_t button, std::int16_t shift, float& x, float& y) override {
        char line[96];
        std::snprintf(line, sizeof line, "move %d %d %.9g %.9g", button, shift, x, y);
        print(line);
    }

private:
    static void print(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    platform::Form& form_;
};

}  // namespace

int main(int argc, char** argv) {
    const int damagedImage = argc == 3 && std::string(argv[1]) == "--damage-record" ? std::atoi(argv[2]) : 0;
    const platform::RecordSource records = [damagedImage](int image) {
        const std::span<const std::uint8_t> record = embeddedFrameRecord(image);
        return image == damagedImage ? record.first(record.size() / 2) : record;
    };
    std::optional<EchoHandlers> window;
    platform::runForm(
        [&window](platform::Form& form) -> platform::FormHandlers& { return window.emplace(form); }, records);
}
