#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/uiEvent.h"

namespace kw {

// A pressable control: a pointer released over it, or submit while it is selected, calls its
// handlers. Switched off (interactable false) it ignores both.
class button : public selectable {
public:
    uiEvent<> onClick;

    // Calls the handlers if the button can be used; returns whether it did.
    bool click();
};

}  // namespace kw
