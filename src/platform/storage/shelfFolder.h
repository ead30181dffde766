#pragma once
// The desktop's level shelf: one file NAME.level a level in a folder. A save writes a hidden
// temporary file beside it, flushes it, renames it over the old one and flushes the folder, as
// the settings store does, so a crash leaves the old level or the new one, never half of one.

#include <filesystem>

#include "platform/storage/levelShelf.h"

namespace kw {

class shelfFolder : public shelfStorage {
public:
    explicit shelfFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The names of the files ending in ".level", less the ending; hidden ones (our own leftovers)
    // and other files are not the shelf's.
    std::vector<std::string> entries() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, std::string_view text) override;
    bool erase(const std::string& name) override;

    static constexpr const char* ending = ".level";

private:
    std::filesystem::path fileOf(const std::string& name) const { return folder_ / (name + ending); }

    std::filesystem::path folder_;
};

}  // namespace kw
