/*
 * Parses colour-tagged UTF-8 into characters that each carry their final colour, and can turn the
 * result back into plain UTF-8. The parser tries a tag at each '<' and otherwise decodes one code
 * point, so a failed tag simply comes out as text. Open spans form a stack whose bottom entry is
 * the base colour. Stripping reuses the same parser, so both agree on what counts as a tag.
 */
#include "platform/render/richText.h"

#include <optional>

namespace kw {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed bytes give U+FFFD and advance by one.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return replacement;
    }
    // The last continuation byte would lie past the end, so the sequence is cut short.
    if (i + extra >= s.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips just the lead byte, so a valid character right after it is not swallowed.
            ++i;
            return replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 would give 0, below the two-byte minimum of 0x80), surrogates
    // and values beyond Unicode's range.
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return replacement;
    }
    i += extra + 1;
    return cp;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<colour> parseHexColour(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        const int hi = hexDigit(v[1 + 2 * k]), lo = hexDigit(v[2 + 2 * k]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[k] = (hi * 16 + lo) / 255.0f;
    }
    return colour{ch[0], ch[1], ch[2], ch[3]};
}

constexpr std::string_view openTag = "<color=";
constexpr std::string_view closeTag = "</color>";

}  // namespace

std::vector<richChar> parseRichText(std::string_view s, colour base) {
    std::vector<richChar> out;
    // Every character uses up at least one byte, so this is enough for the whole text.
    out.reserve(s.size());
    std::vector<colour> spans{base};
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            if (s.substr(i, openTag.size()) == openTag) {
                const std::size_t end = s.find('>', i);
                if (end != std::string_view::npos) {
                    if (auto c = parseHexColour(s.substr(i + openTag.size(), end - i - openTag.size()))) {
                        // Alpha is scaled by the base, not by the enclosing span: a base alpha of
                        // 0.5 and a span alpha of 0.5 give 0.25 at any nesting depth.
                        spans.push_back({c->r, c->g, c->b, base.a * c->a});
                        i = end + 1;
                        continue;
                    }
                }
            } else if (s.substr(i, closeTag.size()) == closeTag && spans.size() > 1) {
                spans.pop_back();
                i += closeTag.size();
                continue;
            }
        }
        out.push_back({decodeUtf8(s, i), spans.back()});
    }
    return out;
}

// Re-encodes the parsed characters, so a malformed byte comes out as the three bytes of U+FFFD and
// the result can be longer than the input.
std::string stripRichText(std::string_view s) {
    std::string out;
    for (const richChar& c : parseRichText(s)) {
        const char32_t cp = c.codePoint;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // The lead byte holds the high bits and the next the low six: U+00E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace kw
