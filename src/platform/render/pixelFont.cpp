/*
 * Turns UTF-8 text into positioned glyph sprites and draws them. Text is parsed into coloured
 * characters, split into lines by layout, given offsets and widths by finishLine, and then blitted
 * by draw. All of these steps go through the same glyph lookup, so measuring and drawing agree on
 * which sprite or gap stands for a character. A font keeps pointers to the library and its
 * sprites, so both must outlive it and stay in place.
 */
#include "platform/render/pixelFont.h"

#include <cstdio>

#include "platform/render/spriteBlit.h"
#include "platform/render/spriteLibrary.h"

namespace kw {

namespace {

std::string glyphName(const std::string& prefix, char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "/u%04x", static_cast<unsigned>(cp));
    return prefix + hex;
}

// Code points looked up once when a font is made; others are looked up as they come.
constexpr std::pair<char32_t, char32_t> commonRanges[] = {
    {0x20, 0x7E}, {0xA0, 0x17F}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};

bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

pixelFont::pixelFont(const spriteLibrary& library, std::string prefix)
    : library_(&library), prefix_(std::move(prefix)) {
    for (auto [first, last] : commonRanges)
        for (char32_t c = first; c <= last; ++c) {
            const std::string name = glyphName(prefix_, c);
            if (library.has(name)) glyphs_.emplace(c, &library.get(name));
        }
    // Comes after the loop because '?' lies in a common range, where lookUp consults only the map.
    question_ = lookUp('?');
}

const sprite* pixelFont::lookUp(char32_t c) const {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    // The constructor has already tried every code point in these ranges, so absence from the map
    // is final and the name need not be built again.
    for (auto [first, last] : commonRanges)
        if (c >= first && c <= last) return nullptr;
    const std::string name = glyphName(prefix_, c);
    return library_->has(name) ? &library_->get(name) : nullptr;
}

const sprite* pixelFont::glyph(char32_t c) const {
    if (const sprite* g = lookUp(c)) return g;
    // A space with no glyph must stay blank, not turn into a question mark.
    return isSpace(c) ? nullptr : question_;
}

int pixelFont::advance(char32_t c) const {
    const sprite* g = glyph(c);
    return g ? g->width + 1 : missingGap;
}

int pixelFont::measure(std::string_view utf8) const {
    int widest = 0;
    // A maxWidth of 0 turns wrapping off, so only line feeds split the text.
    for (const textLine& l : layout(utf8, white, 0)) widest = std::max(widest, l.width);
    return widest;
}

std::vector<textLine> pixelFont::layout(std::string_view utf8, colour base, int maxWidth) const {
    return layout(parseRichText(utf8, base), maxWidth);
}

namespace {

// Offsets and width of a finished line; trailing spaces do not count towards its width.
void finishLine(const pixelFont& f, textLine& line) {
    line.xOffsets.clear();
    int x = 0;
    line.width = 0;
    for (const richChar& c : line.chars) {
        line.xOffsets.push_back(x);
        const int adv = f.advance(c.codePoint);
        x += adv;
        // The last glyph's 1-pixel spacing is not part of the width: two glyphs 5 pixels wide get
        // offsets 0 and 6 and a width of 11. A gap has no such spacing to take off.
        if (!isSpace(c.codePoint)) line.width = f.glyph(c.codePoint) ? x - 1 : x;
    }
}

int rawWidth(const pixelFont& f, const std::vector<richChar>& chars) {
    int x = 0;
    for (const richChar& c : chars) x += f.advance(c.codePoint);
    return x;
}

}  // namespace

std::vector<textLine> pixelFont::layout(const std::vector<richChar>& chars, int maxWidth) const {
    // Starts with one line, so empty text still yields a single empty line.
    std::vector<textLine> lines(1);
    int x = 0;           // sum of advances on the current line
    int lastSpace = -1;  // index of the last space on the current line
    for (const richChar& c : chars) {
        // Dropped so that a CR LF pair makes one line break.
        if (c.codePoint == '\r') continue;
        if (c.codePoint == '\n') {
            lines.emplace_back();
            x = 0;
            lastSpace = -1;
            continue;
        }
        textLine& line = lines.back();
        const int adv = advance(c.codePoint);
        if (isSpace(c.codePoint)) {
            lastSpace = static_cast<int>(line.chars.size());
            line.chars.push_back(c);
            x += adv;
            continue;
        }
        const int inkRight = x + adv - (glyph(c.codePoint) ? 1 : 0);
        // A line that is still empty takes the character even if it is too wide; otherwise a very
        // narrow box would only produce empty lines.
        if (maxWidth > 0 && inkRight > maxWidth && !line.chars.empty()) {
            textLine next;
            // Moves the begun word down. With 5-pixel glyphs, a 3-pixel space and maxWidth 20, "ab
            // cd" overflows at d (21 + 5 = 26): "c" moves to the new line, "ab" stays, and d
            // follows c. With no space on the line the word is split right here.
            if (lastSpace >= 0) {
                next.chars.assign(line.chars.begin() + lastSpace + 1, line.chars.end());
                line.chars.resize(lastSpace);
                while (!line.chars.empty() && isSpace(line.chars.back().codePoint)) line.chars.pop_back();
            }
            // Only spaces before the word: nothing moves, the word starts the next line.
            lines.push_back(std::move(next));
            x = rawWidth(*this, lines.back().chars);
            // The old index referred to the line just closed, and the moved characters contain no
            // space.
            lastSpace = -1;
        }
        lines.back().chars.push_back(c);
        x += adv;
    }
    for (textLine& l : lines) finishLine(*this, l);
    return lines;
}

// Needs lines from this font's layout, since it relies on one x offset for each character. A line
// wider than the box starts left of x when centred or right-aligned.
void pixelFont::draw(framebuffer& fb, const std::vector<textLine>& lines, int x, int y, int boxWidth,
                     textAlignment align, int lineHeight) const {
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const textLine& line = lines[li];
        int left = x;
        if (align == textAlignment::centre)
            left += (boxWidth - line.width) / 2;
        else if (align == textAlignment::right)
            left += boxWidth - line.width;
        const int top = y + static_cast<int>(li) * lineHeight;
        // Skips lines below or well above the picture; the doubled height leaves room for glyphs
        // taller than 8 pixels.
        if (top >= fb.height || top + glyphHeight * 2 < 0) continue;
        for (std::size_t k = 0; k < line.chars.size(); ++k) {
            const sprite* g = glyph(line.chars[k].codePoint);
            if (!g) continue;
            const int gx = left + line.xOffsets[k];
            // The target box has the sprite's own size, so nothing is actually stretched.
            blit::drawStretched(fb, g->pixels.data(), g->width, g->height, gx, top, gx + g->width,
                                top + g->height, blit::toTint8(line.chars[k].tint));
        }
    }
}

const pixelFont& gameFont(fontStyle style) {
    // Both fonts are built on the first call, whichever style is asked for, and live until the
    // program ends.
    static const pixelFont amiga(sprites(), "fontAmiga");
    static const pixelFont c64(sprites(), "fontC64");
    return style == fontStyle::c64 ? c64 : amiga;
}

}  // namespace kw
