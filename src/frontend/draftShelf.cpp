#include "frontend/draftShelf.h"

#include <map>

#include "platform/core/world.h"

namespace kw {

namespace {

// Kept in memory until the platform's shelf is wired in.
struct shelfTexts {
    std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace

std::vector<std::string> shelfNames(world& w) {
    std::vector<std::string> names;
    for (const auto& [name, text] : w.service<shelfTexts>().texts) names.push_back(name);
    return names;
}

std::optional<levels::sharedLevel> shelfLoad(world& w, std::string_view name) {
    const auto& texts = w.service<shelfTexts>().texts;
    const auto found = texts.find(name);
    if (found == texts.end()) return std::nullopt;
    std::string why;
    return levels::decodeShareCode(found->second, why);
}

bool shelfSave(world& w, std::string_view name, const levels::sharedLevel& level) {
    if (!levels::shareCodeProblem(level).empty()) return false;
    w.service<shelfTexts>().texts[std::string(name)] = levels::encodeShareCode(level);
    return true;
}

bool shelfRemove(world& w, std::string_view name) {
    auto& texts = w.service<shelfTexts>().texts;
    const auto found = texts.find(name);
    if (found == texts.end()) return false;
    texts.erase(found);
    return true;
}

}  // namespace kw
