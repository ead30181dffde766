#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/colour.h"
#include "platform/render/richText.h"
#include "platform/render/sprite.h"

namespace kw {

class spriteLibrary;
struct framebuffer;

enum class fontStyle { amiga, c64 };
enum class textAlignment { left, centre, right };

// One laid-out line: characters and their x offsets from the line's start, and its width.
struct textLine {
    std::vector<richChar> chars;
    std::vector<int> xOffsets;
    int width = 0;
};

// An 8-pixel-high font made of the sprites PREFIX/uXXXX (lowercase four-digit hex code point),
// e.g. fontAmiga/u0041. A glyph advances by its sprite's width plus 1 pixel. A character without
// a glyph draws the '?' glyph, or leaves a 3-pixel gap when there is not even that (a missing
// space glyph always gives the gap).
class pixelFont {
public:
    pixelFont(const spriteLibrary& library, std::string prefix);

    static constexpr int glyphHeight = 8;
    static constexpr int missingGap = 3;

    const sprite* glyph(char32_t codePoint) const;  // after the fallbacks above; none for a gap
    int advance(char32_t codePoint) const;

    // Width in pixels of the text (rich-text tags excluded); the widest line for multi-line text.
    int measure(std::string_view utf8) const;
    // Splits at line feeds, and (maxWidth > 0) wraps at spaces so no line is wider than maxWidth;
    // a single word wider than that is broken between characters. Spaces at a wrap are dropped.
    std::vector<textLine> layout(std::string_view utf8, colour base, int maxWidth) const;
    std::vector<textLine> layout(const std::vector<richChar>& chars, int maxWidth) const;

    // Draws laid-out lines with their top-left corner at (x, y) in framebuffer pixels, each line
    // aligned within boxWidth, lines lineHeight pixels apart; clipped to the framebuffer.
    void draw(framebuffer& fb, const std::vector<textLine>& lines, int x, int y, int boxWidth,
              textAlignment align, int lineHeight) const;

private:
    const sprite* lookUp(char32_t codePoint) const;

    const spriteLibrary* library_;
    std::string prefix_;
    std::unordered_map<char32_t, const sprite*> glyphs_;  // common code points, found once
    const sprite* question_ = nullptr;
};

// The game's two fonts, from the embedded sprite library: fontAmiga/… and fontC64/….
const pixelFont& gameFont(fontStyle style);

}  // namespace kw
