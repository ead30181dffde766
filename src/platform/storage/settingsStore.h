#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/storage/storeBackend.h"
#include "platform/storage/storeText.h"

namespace kw {

// The player's progress and options: string keys to 32-bit integers. Writing changes memory
// only; save() puts everything on the device. Damaged stored text loses only its damaged
// lines, reported with one line on stderr. A failed save leaves the game running with the
// values in memory. Writing a cleared level back to not cleared is the player's own choice, so
// the next save may then hold fewer cleared levels than the store it replaces; no other may.
class settingsStore {
public:
    // Reads the stored settings now.
    explicit settingsStore(std::unique_ptr<storeBackend> backend);

    static settingsStore inMemory();
    static settingsStore fromFile(std::filesystem::path file);

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key) const;  // 0 when missing
    // Throws std::logic_error when the key is not 1 to 200 characters of [A-Za-z0-9_].
    void setInt(std::string_view key, int value);
    bool save();  // false on failure, with a line on stderr when the cause is new

    const storeValues& values() const { return values_; }  // sorted by key
    // The stored text lost lines to damage (or failed its check): missing keys may have been there.
    bool foundDamage() const { return foundDamage_; }

private:
    std::unique_ptr<storeBackend> backend_;
    storeValues values_;
    bool progressLowered_ = false;  // a cleared level was written back since the last save
    bool foundDamage_ = false;
};

// $XDG_DATA_HOME/kestawenna/settings, else ~/.local/share/kestawenna/settings. The folder is
// created by the first save. Throws std::runtime_error when no home folder can be found.
std::filesystem::path defaultStorePath();

}  // namespace kw
