#pragma once
#include <SDL2/SDL.h>

#include <map>

#include "platform/backend/sdl/pictureFit.h"
#include "platform/core/vec.h"

namespace kw {

class inputSystem;

// Where the picture sits in the window, to turn window points into framebuffer pixels.
struct windowMapping {
    int windowWidth = 1, windowHeight = 1;  // window coordinates (mouse events)
    int outputWidth = 1, outputHeight = 1;  // window surface pixels (may differ on high-DPI screens)
    pictureRect picture;                    // in window surface pixels
    int framebufferWidth = 1, framebufferHeight = 1;

    vec2 toFramebuffer(float windowX, float windowY) const;
};

// Feeds SDL's keyboard, controller, mouse and touch events to the input system, opening and
// closing game controllers as they come and go.
class sdlInput {
public:
    sdlInput() = default;
    ~sdlInput();
    sdlInput(const sdlInput&) = delete;
    sdlInput& operator=(const sdlInput&) = delete;

    // Returns false for events it does not handle.
    bool handle(const SDL_Event& e, inputSystem& input, const windowMapping& mapping);

private:
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace kw
