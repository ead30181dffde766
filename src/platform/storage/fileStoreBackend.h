#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/storage/storeBackend.h"

namespace kw {

// Settings in a file, saved so that a crash or power cut at any moment leaves either the old
// or the new store, never a torn one: the text goes to FILE.tmp in the same folder, is flushed
// to the device, the old FILE becomes FILE.bak, FILE.tmp is renamed to FILE and the folder is
// flushed. FILE.bak is read instead when FILE is missing, unreadable, empty or holds no valid
// line. The folder is created on the first save.
class fileStoreBackend : public storeBackend {
public:
    // Reading stops here: settings are a few hundred bytes, so anything bigger is junk and
    // must not make start-up slow or eat memory.
    static constexpr std::size_t maxReadBytes = 4u << 20;

    explicit fileStoreBackend(std::filesystem::path file);

    storedText load() override;
    bool save(const std::string& text) override;

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& backupFile() const { return backup_; }
    const std::filesystem::path& tempFile() const { return temp_; }

private:
    std::filesystem::path file_;
    std::filesystem::path backup_;
    std::filesystem::path temp_;
};

}  // namespace kw
