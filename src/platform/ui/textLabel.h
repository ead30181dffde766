#pragma once
#include <string>
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/render/pixelFont.h"

namespace kw {

enum class verticalAlignment { top, middle, bottom };

// Text in a pixel font inside its object's UI rectangle, with <color=#rrggbb> spans, alignment
// and (optionally) wrapping to the rectangle's width.
class textLabel : public component {
public:
    textLabel() = default;
    explicit textLabel(std::string t, fontStyle f = fontStyle::amiga) : text(std::move(t)), font(f) {}

    std::string text;
    fontStyle font = fontStyle::amiga;
    colour tint = white;
    textAlignment alignment = textAlignment::left;
    verticalAlignment vertical = verticalAlignment::top;
    bool wrap = true;
    int lineSpacing = 2;  // pixels between lines (glyphs are 8 high)

    void setText(std::string t) { text = std::move(t); }
    int lineHeight() const { return pixelFont::glyphHeight + lineSpacing; }

    // The lines as they would be drawn at this width (cached while text, font, colour and width
    // stay the same).
    const std::vector<textLine>& linesFor(const pixelFont& f, int width) const;

private:
    mutable std::vector<textLine> cache_;
    mutable std::string cachedText_;
    mutable const pixelFont* cachedFont_ = nullptr;
    mutable colour cachedTint_{};
    mutable int cachedWidth_ = -2;
};

}  // namespace kw
