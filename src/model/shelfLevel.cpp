/*
 * Turns a level into its shelf text and back. Reading takes setting lines from the top until a
 * line is not a setting, then hands the text from that line on to readLevelText. A failure at
 * either stage gives none, with the message in why.
 */
#include "model/shelfLevel.h"

#include <charconv>

namespace kw::levels {

namespace {

std::optional<int> smallNumber(std::string_view text, int highest) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number must fill the whole text, so "3x" fails even though from_chars reads a 3 from it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n < 0 || n > highest)
        return std::nullopt;
    return n;
}

// A "theme" or "par" line into the level; false for any other line.
bool readSetting(std::string_view line, sharedLevel& level, std::string& why) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "theme") {
        const auto theme = themeNumber(value);
        if (!theme) why = "theme '" + std::string(value) + "' is not caves, space, egypt, water or spooky";
        level.theme = theme.value_or(0);
        return true;
    }
    if (key == "par") {
        const auto par = smallNumber(value, maxSharedPar);
        if (!par) why = "par '" + std::string(value) + "' is not 0 to " + std::to_string(maxSharedPar);
        level.par = par.value_or(0);
        return true;
    }
    return false;
}

}  // namespace

std::optional<int> themeNumber(std::string_view name) {
    for (int i = 0; i < sharedThemes; ++i)
        if (themeNames[i] == name) return i;
    return smallNumber(name, sharedThemes - 1);
}

std::string formatShelfLevel(const sharedLevel& level) {
    // An unknown theme is written as the first name, which also keeps the index inside themeNames.
    const bool known = level.theme >= 0 && level.theme < sharedThemes;
    return "theme " + std::string(known ? themeNames[level.theme] : themeNames[0]) + "\npar " +
           std::to_string(level.par) + "\n" + formatLevelText(level.layout);
}

std::optional<sharedLevel> parseShelfLevel(std::string_view text, std::string& why) {
    sharedLevel level;
    why.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The line that ends the loop is not consumed: pos still marks its start, so it becomes
        // the first row. Settings may come in either order or be absent, keeping 0; a repeated one
        // overwrites the earlier.
        if (!readSetting(line, level, why)) break;
        if (!why.empty()) return std::nullopt;
        pos = end + 1;
    }
    // When the last setting line has no newline, pos is one past the text's size and substr would
    // throw without the min.
    const auto layout = readLevelText(text.substr(std::min(pos, text.size())), why);
    if (!layout) {
        why = "the level: " + why;
        return std::nullopt;
    }
    level.layout = *layout;
    return level;
}

}  // namespace kw::levels
