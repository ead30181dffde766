#pragma once
#include "platform/storage/levelShelf.h"

namespace kw {

// The player's levels in the browser's localStorage, one key "kestawenna.level.NAME" a level.
// Each save replaces the text in one call, so a closed tab never leaves half a level; storage
// the browser refuses lists as empty and fails to save, with one line on the console.
class webLevelShelf : public shelfStorage {
public:
    std::vector<std::string> entries() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, std::string_view text) override;
    bool erase(const std::string& name) override;

    static constexpr const char* keyPrefix = "kestawenna.level.";
};

}  // namespace kw
