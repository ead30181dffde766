#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/storage/embeddedFiles.h"

namespace kw {

// Byte resources by relative path ("Levels/lv_007"): from the override folder first, so a
// designer can try a changed file without rebuilding, then from the files built into the game.
class resources {
public:
    // Without a folder, built-in files only. Throws std::runtime_error when the folder is not
    // there. builtIn is a null-path-ended table, the game's own unless a test brings one.
    explicit resources(std::optional<std::filesystem::path> overrideFolder = std::nullopt,
                       const embeddedFile* builtIn = embeddedFileTable());

    // nullopt when neither place has the path; a file in the override folder that exists but
    // cannot be read is reported on stderr and the built-in one is used. Throws
    // std::invalid_argument for a path that is empty, absolute, holds a backslash, a NUL, or an
    // empty, "." or ".." component: such a path could step out of the override folder.
    std::optional<std::vector<unsigned char>> load(std::string_view path) const;

private:
    std::optional<std::filesystem::path> overrideFolder_;
    const embeddedFile* builtIn_;
};

}  // namespace kw
