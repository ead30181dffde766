#include "app/storeSettings.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "levelplay/gameDefines.h"
#include "platform/storage/settingsStore.h"

namespace kw {

std::string lostSettingsWarning(const settingsStore& store, const std::vector<storeSetting>& settings) {
    if (store.hasKey(gameDefines::chapter)) return {};
    // What the first start writes (the front end's defaults and writeOptions).
    static constexpr std::string_view overwritten[] = {gameDefines::musicVolume, gameDefines::fxVolume,
                                                       gameDefines::gfxStyle, gameDefines::reduceFlashing};
    std::string keys;
    for (const storeSetting& s : settings)
        if (std::find(std::begin(overwritten), std::end(overwritten), s.key) != std::end(overwritten) &&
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
