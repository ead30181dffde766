// The display options: fullscreen on devices that can, and sharp or fill scaling. The world's
// displayOptions carry them to the backend.
#include "frontend/frontend.h"
#include "frontend/optionKeys.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/displayOptions.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/button.h"

namespace kw {

namespace {

void tick(button* choice, bool on) {
    if (!choice) return;
    if (sceneObject* lock = choice->object().findChild("lock")) lock->setActive(on);
}

}  // namespace

void frontend::readDisplayAndKeys() {
    const settingsStore& s = store();
    displayOptions& display = engine().service<displayOptions>();
    // A fullscreen asked for on the command line stays for this run.
    display.fullscreen = display.fullscreen || s.getInt(optionKeys::fullscreen) != 0;
    display.fillScaling = s.getInt(optionKeys::fillScaling) != 0;
    keys_ = readKeyBindings(s);
    applyKeys();
}

void frontend::writeDisplayAndKeys() {
    settingsStore& s = store();
    const displayOptions& display = engine().service<displayOptions>();
    // Off is the default: a store that never had an option needs no line for it.
    auto write = [&s](const char* key, bool on) {
        if (on || s.hasKey(key)) s.setInt(key, on ? 1 : 0);
    };
    write(optionKeys::fillScaling, display.fillScaling);
    writeKeyBindings(s, keys_);
}

void frontend::setDisplayTicks() {
    const displayOptions& display = engine().service<displayOptions>();
    if (fullscreenButton) {
        fullscreenButton->object().setActive(display.canFullscreen);
        tick(fullscreenButton, display.fullscreen);
    }
    tick(sharpButton, !display.fillScaling);
    tick(fillButton, display.fillScaling);
}

void frontend::applyKeys() {
    if (inputSystem* input = engine().services.input) input->setKeyBindings(keys_);
}

void frontend::toggleFullscreen() {
    buttonClick();
    displayOptions& display = engine().service<displayOptions>();
    if (!display.canFullscreen) return;
    display.fullscreen = !display.fullscreen;
    // Only the option is remembered: F11 and --fullscreen are for this run.
    store().setInt(optionKeys::fullscreen, display.fullscreen ? 1 : 0);
    setDisplayTicks();
}

void frontend::sharpScaling() {
    buttonClick();
    engine().service<displayOptions>().fillScaling = false;
    setDisplayTicks();
}

void frontend::fillScaling() {
    buttonClick();
    engine().service<displayOptions>().fillScaling = true;
    setDisplayTicks();
}

}  // namespace kw
