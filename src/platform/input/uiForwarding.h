#pragma once
#include "platform/core/vec.h"
#include "platform/input/inputCodes.h"

namespace kw {

class uiSystem;

enum class pointerEvent { down, move, up };

// The one place where input meets the UI kit's navigation and pointer entry points.
void forwardUiCommand(uiSystem& ui, uiCommand command);
void forwardUiPointer(uiSystem& ui, pointerEvent event, vec2 framebufferPixel);

}  // namespace kw
