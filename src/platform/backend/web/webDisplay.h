#pragma once

namespace kw {

struct displayOptions;

// The player's display options carried out by the page: fill scaling by its layout, fullscreen
// asked of the browser, which may refuse it (some allow it only right after a tap) or leave it
// on its own (Escape, the system's back gesture). What the page really shows is written back.
class webDisplay {
public:
    explicit webDisplay(displayOptions& options) : options_(options) {}

    // Once per frame that steps the game: hands on what changed, reads back what the page is.
    void sync();

private:
    displayOptions& options_;
    bool fillShown_ = false;
    bool fullscreenAsked_ = false;
};

}  // namespace kw
