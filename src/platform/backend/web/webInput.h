#pragma once
#include <array>
#include <vector>

namespace kw {

class inputSystem;

// The browser's keyboard and game pads, fed to the input system. Keys go by their place on the
// keyboard (KeyboardEvent.code), so WASD sits under the same fingers on every layout; keys held
// with Ctrl, Alt or Meta, and keys we do not bind, stay with the browser. Pads with the standard
// layout are polled once per frame, since the browser sends no events for their buttons, but only
// after the first pad announced itself: from the first read on, the browser keeps polling. When
// the window loses focus or the tab is hidden, every held key, button and pointer is let go:
// their releases would never reach us.
class webInput {
public:
    // Registers the keyboard, focus and visibility callbacks; `input` must outlive this.
    explicit webInput(inputSystem& input);
    webInput(const webInput&) = delete;
    webInput& operator=(const webInput&) = delete;

    void pollPads();
    // Whether the page listens for a pad's announcement, which costs the browser as much polling
    // as reading pads; once a pad was seen it is read every frame whatever this says.
    void listenForPads(bool on);

    static constexpr int buttonCount = 17;  // the standard layout, guide included
    static constexpr int axisCount = 6;     // both sticks and both triggers

private:
    struct padSnapshot {
        bool connected = false;
        std::array<bool, buttonCount> buttons{};
        std::array<float, axisCount> axes{};
    };

    void pollPad(int index, padSnapshot& last);
    void releasePad(int index, padSnapshot& last);

    inputSystem& input_;
    std::vector<padSnapshot> pads_;
    bool padSeen_ = false;
    bool listening_ = true;  // the page starts listening
};

}  // namespace kw
