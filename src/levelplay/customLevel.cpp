/*
 * Keeps the one custom level as a service of the world, and translates its return screen and
 * layout for other code. setCustomLevel replaces the whole record, and activeCustomLevel shows it
 * only while its active flag is set.
 */
#include "levelplay/customLevel.h"

#include <array>
#include <utility>

#include "platform/core/world.h"

namespace kw {

customLevel& customLevelOf(world& w) { return w.service<customLevel>(); }

void setCustomLevel(world& w, const levels::levelLayout& layout, int theme, int par,
                    std::string returnScreen) {
    // The new record leaves out offerToKeep, which resets it to false, and is complete before the
    // old one is overwritten.
    customLevelOf(w) = {true, layout, theme, par, std::move(returnScreen)};
}

const customLevel* activeCustomLevel(const world& w) {
    const customLevel* level = w.findService<customLevel>();
    return level && level->active ? level : nullptr;
}

staticVars::screenTypes returnScreenOf(std::string_view name) {
    // The count is part of the type, so a new row needs a higher one.
    static constexpr std::array<std::pair<std::string_view, staticVars::screenTypes>, 7> screens{{
        {"main", staticVars::main},
        {"levelSelect", staticVars::levelSelect},
        {"credits", staticVars::credits},
        {"options", staticVars::options},
        {"howToPlay", staticVars::howToPlay},
        {"editor", staticVars::editor},
        {"myLevels", staticVars::myLevels},
    }};
    for (const auto& [known, screen] : screens)
        if (known == name) return screen;
    return staticVars::main;
}

std::vector<unsigned char> customLevelBytes(const customLevel& level) {
    std::vector<unsigned char> bytes;
    bytes.reserve(level.layout.cells.size());
    // One byte per cell in stored order, so a code must fit 0 to 255.
    for (levels::cellCode cell : level.layout.cells) bytes.push_back(static_cast<unsigned char>(cell));
    return bytes;
}

}  // namespace kw
