#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/shareCode.h"

namespace kw {

class world;

// The player's saved levels as the editor and its list see them: the one place they reach the
// shelf of the platform.
std::vector<std::string> shelfNames(world& w);
std::optional<levels::sharedLevel> shelfLoad(world& w, std::string_view name);
bool shelfSave(world& w, std::string_view name, const levels::sharedLevel& level);
bool shelfRemove(world& w, std::string_view name);

}  // namespace kw
