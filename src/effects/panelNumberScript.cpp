/*
 * Shows one digit, choosing the style's list before the image.
 */
#include "effects/panelNumberScript.h"

namespace kw {

void panelNumberScript::setNumber(int value, bool isAmiga) {
    setSpriteArray(isAmiga);
    findRenderer();
    showImage(value);
}

}  // namespace kw
