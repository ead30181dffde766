/*
 * Escapes arbitrary bytes into a single script word and decodes such a word again, each escape
 * being '%' and two hex digits.
 */
#include "harness/scriptText.h"

namespace kw {
namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";

bool plain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%' && c != '#'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string scriptText(std::string_view text) {
    std::string word;
    for (const char ch : text) {
        // Unsigned, or a byte such as 0xE9 could be negative and index hexDigits out of range;
        // here it becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (plain(c)) {
            word += ch;
        } else {
            word += '%';
            word += hexDigits[c >> 4];
            word += hexDigits[c & 15];
        }
    }
    return word;
}

std::optional<std::string> readScriptText(std::string_view word) {
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must lie inside the word: "%4" has size 2, and 0 + 2 >= 2 rejects it.
        if (i + 2 >= word.size()) return std::nullopt;
        const int hi = hexValue(word[i + 1]), lo = hexValue(word[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        text += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment passes the '%'.
        i += 2;
    }
    return text;
}

}  // namespace kw
