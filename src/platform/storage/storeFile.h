#pragma once
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/storage/storeText.h"

namespace kw {

// Files bigger than this are not ours (a store is a few kilobytes) and are not read: reading
// only their start would lose what comes after it.
inline constexpr std::size_t maxStoreFileBytes = 64u << 20;

enum class storeFileState { missing, unreadable, folder, oversized, read };

// One store file as found on the device.
struct storeFile {
    storeFileState state = storeFileState::missing;
    std::string error;    // why it is unreadable
    std::string text;     // when read
    parsedStore parsed;   // when read
    timespec modified{};  // when it exists
    mode_t mode = 0644;   // its permission bits, when it exists

    bool exists() const { return state != storeFileState::missing; }
    bool isEmpty() const {
        return state == storeFileState::read && parsed.values.empty() && !parsed.damagedLines;
    }
    // Read, not empty, and whole or unchecked: it can stand for the store.
    bool trustworthy() const { return state == storeFileState::read && !isEmpty() && isTrustworthy(parsed); }
    // What a message says about a file that cannot stand for the store, e.g. "is missing".
    std::string fault() const;
};

// Reads and parses a store file without following a symbolic link in its place and without
// waiting on a pipe.
storeFile readStoreFile(const std::filesystem::path& path);

// Whether a was modified after b, or at the same moment.
bool modifiedNoEarlier(const storeFile& a, const storeFile& b);

// The file a store path stands for: a symbolic link is followed to its target (which need not
// exist yet), so that saves write through it. A loop of links gives the path itself.
std::filesystem::path resolveStorePath(const std::filesystem::path& path);

}  // namespace kw

namespace kw {

// The names a file store uses, all in the folder of the store itself so that renames between
// them are atomic.
struct storePaths {
    std::filesystem::path main;     // FILE: the store
    std::filesystem::path temp;     // FILE.tmp: the next store while it is written
    std::filesystem::path backup;   // FILE.bak: the store before the last save
    std::filesystem::path damaged;  // FILE.damaged: a damaged store, kept as it was found
    std::filesystem::path link;     // FILE.link: a second name for FILE while it becomes the backup

    explicit storePaths(std::filesystem::path file);
};

}  // namespace kw
