/*
 * Writes all the given settings into the store first and checks for losses second, so a chapter
 * among them already counts when the store is asked whether this is a first start.
 */
#include "app/storeSettings.h"

#include <algorithm>
#include <cstdio>

#include "frontend/firstStart.h"
#include "platform/storage/settingsStore.h"

namespace kw {

std::string lostSettingsWarning(const settingsStore& store, const std::vector<storeSetting>& settings) {
    if (!isFirstStart(store)) return {};
    const auto overwritten = optionsWrittenOnFirstStart();
    // Collects the endangered keys in the order of the settings, with a comma between them. Still
    // empty after the loop, it means no setting would be lost.
    std::string keys;
    for (const storeSetting& s : settings)
        if (std::find(overwritten.begin(), overwritten.end(), s.key) != overwritten.end() &&
            keys.find(s.key) == std::string::npos)
            keys += (keys.empty() ? "" : ", ") + s.key;
    if (keys.empty()) return {};
    return "--set " + keys + ": a store without \"chapter\" is a first start, which writes the default " +
           "options over these; add --set chapter=0 to keep them";
}

void applyStoreSettings(settingsStore& store, const std::vector<storeSetting>& settings) {
    for (const storeSetting& s : settings) store.setInt(s.key, s.value);
    if (const std::string warning = lostSettingsWarning(store, settings); !warning.empty())
        std::fprintf(stderr, "kestawenna: %s\n", warning.c_str());
}

}  // namespace kw
