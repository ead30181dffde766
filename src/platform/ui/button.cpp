/*
 * Runs the click handlers only while the control can be used.
 */
#include "platform/ui/button.h"

namespace kw {

bool button::click() {
    if (!canInteract()) return false;
    onClick.invoke();
    return true;
}

}  // namespace kw
