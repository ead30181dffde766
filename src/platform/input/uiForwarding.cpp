/*
 * Turns the input side's commands and pointer events into calls on the UI system, one call per
 * event. It keeps no state, so the UI sees them in the order they are forwarded.
 */
#include "platform/input/uiForwarding.h"

#include "platform/ui/uiSystem.h"

namespace kw {

void forwardUiCommand(uiSystem& ui, uiCommand command) {
    // Without a default case, compilers that warn about unhandled enum values can point here when
    // a command is added.
    switch (command) {
        case uiCommand::up:
            ui.navigate(navDirection::up);
            break;
        case uiCommand::down:
            ui.navigate(navDirection::down);
            break;
        case uiCommand::left:
            ui.navigate(navDirection::left);
            break;
        case uiCommand::right:
            ui.navigate(navDirection::right);
            break;
        case uiCommand::submit:
            ui.submit();
            break;
        case uiCommand::back:
            ui.back();
            break;
    }
}

void forwardUiPointer(uiSystem& ui, pointerEvent event, vec2 pixel) {
    switch (event) {
        case pointerEvent::down:
            ui.pointerDown(pixel);
            break;
        case pointerEvent::move:
            ui.pointerMove(pixel);
            break;
        case pointerEvent::up:
            ui.pointerUp(pixel);
            break;
    }
}

}  // namespace kw
