#include "platform/storage/storeText.h"

#include <charconv>

namespace kw {

namespace {

std::string_view trim(std::string_view s) {
    const std::string_view blanks = " \t\r";
    const auto begin = s.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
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
    if (error != std::errc() || end != text.data() + text.size()) return false;
    values.insert_or_assign(std::string(key), value);
    return true;
}

}  // namespace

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
    parsedStore result;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        if (trim(line).empty() || parseLine(line, result.values)) continue;
        if (result.damagedLines++ == 0) result.firstDamagedLine = lineNumber;
    }
    return result;
}

std::string formatStoreText(const storeValues& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';
    return text;
}

}  // namespace kw
