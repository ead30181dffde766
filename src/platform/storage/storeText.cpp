/*
 * Converts settings between a sorted map and the stored text, and judges whether a text is still
 * as it was written. parseStoreText hands the text to a storeReader, which walks it line by line,
 * gathers values and damage in one result and settles the integrity at the end. formatStoreText
 * and the reader build the check line with the same checkLine function, so changing its form would
 * make texts already stored fail their check. Cleared levels are ordinary keys of a fixed shape,
 * which the last functions count and merge.
 */
#include "platform/storage/storeText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace kw {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view checkLinePrefix = "#end ";
constexpr std::string_view clearedPrefix = "level_unlock_";

std::string_view trim(std::string_view s) {
    const std::string_view blanks = " \t\r";
    const auto begin = s.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The standard CRC-32, starting with all bits set and inverted at the end: the text 123456789
// gives cbf43926.
std::uint32_t crc32(std::string_view bytes) {
    static constexpr auto table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The check line for `above`, the text before it, which holds `lines` lines after the first.
std::string checkLine(std::string_view above, int lines) {
    // The longest result is 11 + 11 + 7 + 8 = 37 characters, which fits with its closing null.
    char text[64];
    std::snprintf(text, sizeof text, "#end lines=%d crc32=%08x", lines, static_cast<unsigned>(crc32(above)));
    return text;
}

bool parseLine(std::string_view line, storeValues& values) {
    if (line.size() > maxStoreLineLength) return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view text = trim(line.substr(eq + 1));
    if (!isValidStoreKey(key) || text.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end test rejects 12x; a
    // number outside the range of int sets error.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    values.insert_or_assign(std::string(key), value);
    return true;
}

// Walks the lines of one text, keeping what parseStoreText needs to judge it.
class storeReader {
public:
    explicit storeReader(std::string_view text) : text_(text) {}

    parsedStore read() {
        std::size_t at = 0;
        while (at < text_.size()) {
            const auto newline = text_.find('\n', at);
            const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
            // The last argument is true for the final line with or without its newline: for ab and
            // a newline, end is 2 and size - 1 is 2. A blank line added after the check line means
            // the check line is no longer last, and the text counts as damaged.
            readLine(at, text_.substr(at, end - at), end >= text_.size() - 1);
            at = end + 1;
        }
        return finish();
    }

private:
    void readLine(std::size_t start, std::string_view line, bool last) {
        ++lineNumber_;
        if (lineNumber_ == 1 && line == storeHeaderLine) {
            headed_ = true;
            return;
        }
        if (line.starts_with(checkLinePrefix)) return readCheckLine(start, line, last);
        // Blank and damaged lines count too, so an added line shows in the check.
        ++linesSinceHeader_;
        if (trim(line).empty() || parseLine(line, result_.values)) return;
        if (result_.damagedLines++ == 0) result_.firstDamagedLine = lineNumber_;
    }

    void readCheckLine(std::size_t start, std::string_view line, bool last) {
        if (headed_ && last && line == checkLine(text_.substr(0, start), linesSinceHeader_))
            checked_ = true;
        else
            sawStrayCheck_ = true;
    }

    parsedStore finish() {
        // A check line without the header is stray, so a text that has lost just its first line is
        // damaged, not unchecked.
        result_.checkFailed = sawStrayCheck_ || (headed_ && !checked_);
        const bool clean = result_.damagedLines == 0 && !result_.checkFailed;
        result_.integrity = !clean    ? storeIntegrity::damaged
                            : headed_ ? storeIntegrity::whole
                                      : storeIntegrity::unchecked;
        return std::move(result_);
    }

    std::string_view text_;
    parsedStore result_;
    int lineNumber_ = 0;
    int linesSinceHeader_ = 0;
    bool headed_ = false, checked_ = false, sawStrayCheck_ = false;
};

}  // namespace

bool isClearedLevel(std::string_view key, int value) {
    // The prefix has 13 characters, so the key must have 16: level_unlock_012 counts,
    // level_unlock_12 does not.
    if (value != 1 || key.size() != clearedPrefix.size() + 3 || !key.starts_with(clearedPrefix)) return false;
    for (char c : key.substr(clearedPrefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

bool isValidStoreKey(std::string_view key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

parsedStore parseStoreText(std::string_view text) {
    // Some editors put a byte-order mark first; it is no part of the first line.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    return storeReader(text).read();
}

std::string formatStoreText(const storeValues& values) {
    std::string text(storeHeaderLine);
    text += '\n';
    for (const auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';
    // The sum covers the header and value lines with their newlines, the same bytes the reader
    // passes to checkLine.
    text += checkLine(text, static_cast<int>(values.size())) + '\n';
    return text;
}

int clearedLevelCount(const storeValues& values) {
    int count = 0;
    for (const auto& [key, value] : values) count += isClearedLevel(key, value) ? 1 : 0;
    return count;
}

int addClearedLevels(const storeValues& from, storeValues& to) {
    int added = 0;
    for (const auto& [key, value] : from) {
        if (!isClearedLevel(key, value)) continue;
        // A missing level is inserted with 1, and one held with another value is raised to 1. If
        // from has levels 001 and 002 at 1, and to has 001 at 1 and 002 at 0, just 002 changes and
        // the result is 1.
        auto [it, inserted] = to.try_emplace(key, 1);
        if (!inserted && it->second == 1) continue;
        it->second = 1;
        ++added;
    }
    return added;
}

}  // namespace kw
