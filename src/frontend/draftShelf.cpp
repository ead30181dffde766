/*
 * Passes requests for saved levels to the world's levelShelf service, turning a level into text on
 * saving and back on loading.
 */
#include "frontend/draftShelf.h"

#include "model/shelfLevel.h"
#include "platform/core/world.h"
#include "platform/storage/levelShelf.h"

namespace kw {

std::vector<std::string> shelfNames(world& w) { return w.service<levelShelf>().names(); }

std::optional<levels::sharedLevel> shelfLoad(world& w, std::string_view name) {
    const std::optional<std::string> text = w.service<levelShelf>().load(name);
    std::string why;
    // A missing name and a text that does not parse both give nullopt; the reason in why is
    // dropped.
    return text ? levels::parseShelfLevel(*text, why) : std::nullopt;
}

bool shelfSave(world& w, std::string_view name, const levels::sharedLevel& level) {
    return w.service<levelShelf>().save(name, levels::formatShelfLevel(level));
}

bool shelfRemove(world& w, std::string_view name) { return w.service<levelShelf>().remove(name); }

}  // namespace kw
