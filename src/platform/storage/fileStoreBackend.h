#pragma once
#include <filesystem>
#include <string>

#include "platform/storage/saveProblemLog.h"
#include "platform/storage/storeBackend.h"
#include "platform/storage/storeFile.h"

namespace kw {

// Settings in a file, saved so that wherever the process dies the next start finds the newest
// whole store. A save writes FILE.tmp in the same folder and flushes it to the device; then the
// old FILE, when whole, gets a second name that replaces FILE.bak (a hard link, so FILE is never
// missing), a damaged FILE is kept as FILE.damaged instead of becoming the backup, FILE.tmp is
// renamed over FILE and the folder is flushed. A symbolic link at FILE is followed: the files
// live beside its target. The folder is created on the first save.
class fileStoreBackend : public storeBackend {
public:
    explicit fileStoreBackend(std::filesystem::path file);

    storedText load() override;
    bool save(const std::string& text) override;
    void permitProgressLoss() override { progressLossPermitted_ = true; }

    const std::filesystem::path& file() const { return paths_.main; }
    const std::filesystem::path& backupFile() const { return paths_.backup; }
    const std::filesystem::path& tempFile() const { return paths_.temp; }

private:
    // Empty when the save worked, else the line that says why not.
    std::string trySave(const std::string& text);

    storePaths paths_;
    saveProblemLog problems_;
    bool progressLossPermitted_ = false;
};

}  // namespace kw
