#pragma once
#include <string>

#include "platform/storage/saveProblemLog.h"
#include "platform/storage/storeBackend.h"

namespace kw {

// The settings text in the browser's localStorage, under one key, where it survives reloads and
// browser restarts. Each save replaces the whole text in one call, so a closed tab never leaves
// half a store. Storage the browser refuses (site data blocked, quota full) loads as empty and
// fails to save, with one line on the console (again only when the cause changes or saving works
// again); the game plays on with what it has in memory. The text is the desktop file's, check
// line and all, so a store copied between the two reads the same.
class webStoreBackend : public storeBackend {
public:
    explicit webStoreBackend(std::string key = "kestawenna.settings");

    storedText load() override;
    bool save(const std::string& text) override;

    const std::string& key() const { return key_; }

private:
    std::string key_;
    saveProblemLog problems_;
};

}  // namespace kw
