#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/colour.h"

namespace kw {

// One character of a parsed text with the colour it is drawn in.
struct richChar {
    char32_t codePoint = 0;
    colour tint = white;
};

// Decodes UTF-8 and applies <color=#rrggbb> / <color=#rrggbbaa> … </color> spans: the enclosed
// characters take the span's colour, nested spans restore the outer colour when they close, and
// text after an unclosed span keeps its colour. Anything else between < and >, and a </color> with
// no open span, is ordinary text. Invalid UTF-8 bytes read as U+FFFD. The span colour replaces
// the base colour's red, green and blue and multiplies its alpha.
std::vector<richChar> parseRichText(std::string_view utf8, colour base = white);

// The text without its colour tags, as UTF-8.
std::string stripRichText(std::string_view utf8);

}  // namespace kw
