/*
 * Keeps levels as single files in one folder. entries strips the ending that fileOf adds, so a
 * listed name can be passed straight to read, write or erase. A save builds the new text in a
 * hidden scratch file and touches the real name only in the final rename. Its steps report
 * problems as text, where empty means success, and write prints the first one and returns false.
 */
#include "platform/storage/shelfFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/storage/storeSaveSteps.h"

namespace kw {

namespace {

bool endsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// At most `limit` + 1 bytes, so that an oversized file is seen as one without reading it all.
std::optional<std::string> readSome(const std::filesystem::path& file, std::size_t limit) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[1024];
    bool failed = false;
    // The size is tested before each read, so a text of exactly limit bytes gets one more read,
    // which tells end of file from further content.
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        failed = got < 0;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

std::vector<std::string> shelfFolder::entries() const {
    std::vector<std::string> found;
    std::error_code ec;
    // Errors go to ec instead of an exception: a missing folder gives an empty list, and a failure
    // midway ends the walk with the names found so far.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !endsWith(name, ending)) continue;
        name.resize(name.size() - std::strlen(ending));
        found.push_back(std::move(name));
    }
    return found;
}

std::optional<std::string> shelfFolder::read(const std::string& name) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileOf(name), ec)) return std::nullopt;
    return readSome(fileOf(name), maxShelfTextSize);
}

bool shelfFolder::write(const std::string& name, std::string_view text) {
    const std::filesystem::path file = fileOf(name), scratch = folder_ / ("." + name + ending + ".tmp");
    std::string problem = makeFolder(folder_);
    // writeNewFile refuses an existing file, so a scratch left by an interrupted save must go
    // first, or later saves of this level would fail.
    if (problem.empty()) problem = removeIfThere(scratch);
    if (problem.empty()) problem = writeNewFile(scratch, std::string(text), 0644);
    if (problem.empty()) problem = renameOver(scratch, file);
    if (!problem.empty()) {
        removeIfThere(scratch);
        std::fprintf(stderr, "kestawenna: cannot save level '%s': %s\n", name.c_str(), problem.c_str());
        return false;
    }
    flushFolder(folder_);
    return true;
}

bool shelfFolder::erase(const std::string& name) {
    if (::unlink(fileOf(name).c_str()) != 0) {
        // A level that was already gone gives false without a message.
        if (errno != ENOENT)
            std::fprintf(stderr, "kestawenna: cannot delete level '%s': %s\n", name.c_str(),
                         std::strerror(errno));
        return false;
    }
    flushFolder(folder_);
    return true;
}

}  // namespace kw
