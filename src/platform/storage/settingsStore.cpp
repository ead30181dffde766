/*
 * Keeps integer settings in a map that is read from a backend once, at construction, and written
 * back whole by save(). Changes made by setInt() stay in memory until then. A change that turns a
 * cleared level into an uncleared one is remembered, so that the next save can tell the backend
 * the loss is meant.
 */
#include "platform/storage/settingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/storage/fileStoreBackend.h"

namespace kw {

namespace {

void reportDamage(const parsedStore& parsed, const std::string& source) {
    if (parsed.damagedLines > 0)
        std::fprintf(stderr, "settings: %s: dropped %d damaged line%s (the first is line %d), kept %zu\n",
                     source.c_str(), parsed.damagedLines, parsed.damagedLines == 1 ? "" : "s",
                     parsed.firstDamagedLine, parsed.values.size());
    else if (parsed.checkFailed)
        std::fprintf(stderr, "settings: %s: its last line does not match the lines above it, kept %zu\n",
                     source.c_str(), parsed.values.size());
}

}  // namespace

settingsStore::settingsStore(std::unique_ptr<storeBackend> backend) : backend_(std::move(backend)) {
    const storedText stored = backend_->load();
    parsedStore parsed = parseStoreText(stored.text);
    reportDamage(parsed, stored.source);
    foundDamage_ = parsed.damagedLines > 0 || parsed.checkFailed;
    // Moved out last, because reportDamage() still counts these values.
    values_ = std::move(parsed.values);
}

settingsStore settingsStore::inMemory() { return settingsStore(std::make_unique<memoryStoreBackend>()); }

settingsStore settingsStore::fromFile(std::filesystem::path file) {
    return settingsStore(std::make_unique<fileStoreBackend>(std::move(file)));
}

bool settingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A missing key reads as 0, so hasKey() is needed to tell it from a stored 0.
int settingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void settingsStore::setInt(std::string_view key, int value) {
    if (!isValidStoreKey(key))
        throw std::logic_error("settings key must be 1 to 200 characters of [A-Za-z0-9_]: \"" +
                               std::string(key) + "\"");
    const auto it = values_.find(key);
    // Must look at the old value before it is overwritten. The flag stays set even if the level is
    // cleared again before the save.
    if (it != values_.end() && isClearedLevel(key, it->second) && !isClearedLevel(key, value))
        progressLowered_ = true;
    values_.insert_or_assign(std::string(key), value);
}

bool settingsStore::save() {
    // Has to come before the save: the file backend refuses a text with fewer cleared levels than
    // its file, say 4 against 5, unless permitted.
    if (progressLowered_) backend_->permitProgressLoss();
    const bool saved = backend_->save(formatStoreText(values_));
    // After a failed save the flag stays, so a retry carries the permission again.
    if (saved) progressLowered_ = false;
    return saved;
}

std::filesystem::path defaultStorePath() {
    // Relative values are invalid for XDG variables and are ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too, since its first character is the closing NUL.
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "kestawenna" / "settings";
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        // HOME can be unset, so the account's own entry is asked. The result points into storage
        // owned by the library and is copied into the path below.
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] == '\0')
        throw std::runtime_error("no home folder for the settings: set HOME or XDG_DATA_HOME");
    return std::filesystem::path(home) / ".local" / "share" / "kestawenna" / "settings";
}

}  // namespace kw
