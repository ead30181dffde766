#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace kw {

// Writes all of `bytes` to the open descriptor, going on after short writes and interruptions.
// False with errno set when a write fails.
bool writeAllBytes(int fd, std::string_view bytes);

// Replaces `file` with `bytes`, checking every write and the close, so that a full disk is
// reported rather than leaving a short file behind (a failed file is removed). Returns empty
// when it worked, else the cause, as "No space left on device".
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kw
