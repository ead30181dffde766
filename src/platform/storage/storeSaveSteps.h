#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace kw {

// The file-system steps a store save is made of. Each returns empty when it worked, else what
// failed, as "writing FILE: No space left on device".

std::string makeFolder(const std::filesystem::path& folder);

// Removes a file, or a symbolic link without touching what it points to; a missing one is fine.
std::string removeIfThere(const std::filesystem::path& file);

// Creates `file` (never through a symbolic link, never over an existing file), writes `text`,
// flushes it to the device and closes it, checking each step; a failed file is removed again.
std::string writeNewFile(const std::filesystem::path& file, const std::string& text, mode_t mode);

// Gives `file` the second name `name` (replacing what had it) by a hard link made under
// `scratch` and renamed, so that `file` itself stays in place. Where the file system has no hard
// links, `copy` (the file's text) is written under `scratch` instead, or, when there is no copy
// (the file could not be read), the file itself is renamed.
std::string keepUnderName(const std::filesystem::path& file, const std::filesystem::path& name,
                          const std::filesystem::path& scratch, const std::string& copy);

std::string renameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the renames durable. Some file systems cannot flush a folder; the renames have
// happened all the same, so this never fails a save.
void flushFolder(const std::filesystem::path& folder);

}  // namespace kw
