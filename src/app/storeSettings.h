#pragma once
#include <string>
#include <vector>

#include "app/commandLine.h"

namespace kw {

class settingsStore;

// Writes the command line's --set keys into the store. A store without "chapter" is a first
// start, on which the front end writes the default options over the stored ones: a --set of one
// of those alone would be lost without a word, so that gets a warning on stderr naming the keys.
void applyStoreSettings(settingsStore& store, const std::vector<storeSetting>& settings);

// The warning for `settings` on `store` (already written), or "".
std::string lostSettingsWarning(const settingsStore& store, const std::vector<storeSetting>& settings);

}  // namespace kw
