#pragma once
#include <stdexcept>

#include "levelplay/staticVars.h"
#include "platform/core/world.h"

namespace kw {

class settingsStore;
class resources;

// The platform services level play needs; a run without them is a set-up fault.
inline settingsStore& storeOf(const world& w) {
    if (!w.services.store) throw std::logic_error("level play needs world.services.store");
    return *w.services.store;
}

inline const resources& filesOf(const world& w) {
    if (!w.services.files) throw std::logic_error("level play needs world.services.files");
    return *w.services.files;
}

// The volumes and the pending screen of this world's game.
inline staticVars& staticVarsOf(world& w) { return w.service<staticVars>(); }

}  // namespace kw
