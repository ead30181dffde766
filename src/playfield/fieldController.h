#pragma once
#include "platform/core/vec.h"
#include "playfield/fieldCodes.h"

namespace kw {

class sceneObject;

// What pieces and characters ask of the level controller above the play field: its sounds, the
// directions held, the overlays that stop play, the panel and the tap marker.
class fieldController {
public:
    struct heldDirections {
        bool left = false, right = false, up = false, down = false;
        bool any() const { return left || right || up || down; }
    };

    virtual void playFX(sfxNum fx) = 0;
    virtual heldDirections directionsHeld() const = 0;
    virtual bool levelWon() const = 0;
    // A dialog or a tutorial in the way.
    virtual bool playHeld() const = 0;
    virtual bool isPaused() const = 0;
    virtual bool pauseMenuShown() const = 0;
    virtual void startTutorial() = 0;
    virtual void resetRewind() = 0;
    virtual bool touchedPanelIcon(vec2 touchPos) = 0;
    virtual void animateTouch(vec2 pos, bool valid) = 0;
    // Where the level's pieces and effects are made.
    virtual sceneObject* pieceCanvas() const = 0;

protected:
    ~fieldController() = default;
};

}  // namespace kw
