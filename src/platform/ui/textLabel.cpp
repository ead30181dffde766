/*
 * Lays a label's text out again only when font, width, tint or text differs from the cached ones.
 */
#include "platform/ui/textLabel.h"

namespace kw {

const std::vector<textLine>& textLabel::linesFor(const pixelFont& f, int width) const {
    if (&f != cachedFont_ || width != cachedWidth_ || !(tint == cachedTint_) || text != cachedText_) {
        cache_ = f.layout(text, tint, width);
        cachedFont_ = &f;
        cachedWidth_ = width;
        cachedTint_ = tint;
        cachedText_ = text;
    }
    return cache_;
}

}  // namespace kw
