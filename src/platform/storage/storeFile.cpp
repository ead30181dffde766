/*
 * Turns a path into a storeFile that records what was found there. readStoreFile opens the path
 * and hands the descriptor to readOpenFile, which sorts out folders, special files and oversized
 * files before it reads and parses the rest. Failures become states rather than exceptions, and
 * fault words them to follow a file name in a message. resolveStorePath follows the links that
 * readStoreFile refuses, and storePaths derives the sibling names from the store's own.
 */
#include "platform/storage/storeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kw {

namespace {

storeFile unreadable(std::string why) {
    storeFile f;
    f.state = storeFileState::unreadable;
    f.error = std::move(why);
    return f;
}

// Reads up to limit + 1 bytes, sized by what the file says it holds (it may grow meanwhile);
// false with errno set on a read error.
bool readUpTo(int fd, std::size_t expected, std::size_t limit, std::string& text) {
    // The extra byte lets an unchanged file end without growing the buffer: for 3000 bytes the
    // buffer is 3001, the first read can take 3000 and the next returns 0. A buffer filled to
    // limit + 1 proves the file too large, and reading stops.
    text.resize(std::min(expected, limit) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (got > limit) break;
            text.resize(std::min(2 * got, limit + 1));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return true;
}

storeFile readOpenFile(int fd) {
    struct stat info {};
    // Asking the descriptor, not the path, ensures that the file examined is the one read, even if
    // the name passes to another file meanwhile.
    if (::fstat(fd, &info) != 0) return unreadable(std::strerror(errno));
    storeFile f;
    f.modified = info.st_mtim;
    f.mode = info.st_mode & 07777;
    if (S_ISDIR(info.st_mode)) {
        f.state = storeFileState::folder;
        return f;
    }
    if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
    if (std::size_t(info.st_size) > maxStoreFileBytes) {
        f.state = storeFileState::oversized;
        return f;
    }
    if (!readUpTo(fd, std::size_t(info.st_size), maxStoreFileBytes, f.text))
        return unreadable(std::strerror(errno));
    if (f.text.size() > maxStoreFileBytes) {  // grew while we read
        f.text.clear();
        f.state = storeFileState::oversized;
        return f;
    }
    f.state = storeFileState::read;
    f.parsed = parseStoreText(f.text);
    return f;
}

}  // namespace

std::string storeFile::fault() const {
    switch (state) {
        case storeFileState::missing:
            return "is missing";
        case storeFileState::unreadable:
            return "cannot be read (" + error + ")";
        case storeFileState::folder:
            return "is a folder";
        case storeFileState::oversized:
            return "is larger than " + std::to_string(maxStoreFileBytes >> 20) + " MiB";
        case storeFileState::read:
            break;
    }
    if (text.empty()) return "is empty";
    if (parsed.values.empty()) return "holds no valid setting";
    if (parsed.damagedLines > 0)
        return "is damaged (" + std::to_string(parsed.damagedLines) + " damaged line" +
               (parsed.damagedLines == 1 ? "" : "s") + ", the first is line " +
               std::to_string(parsed.firstDamagedLine) + ")";
    if (parsed.checkFailed) return "is damaged (its last line does not match the lines above it)";
    return "holds only empty lines";
}

storeFile readStoreFile(const std::filesystem::path& path) {
    // Non-blocking, so that a pipe put in the store's place cannot hang the start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so no store can be there; both
        // count as missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(errno == ELOOP ? "a symbolic link" : std::strerror(errno));
    }
    storeFile f = readOpenFile(fd);
    ::close(fd);
    return f;
}

bool modifiedNoEarlier(const storeFile& a, const storeFile& b) {
    // Nanoseconds decide only within the same second: 10 s 900 ns is earlier than 11 s 0 ns.
    if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
    return a.modified.tv_nsec >= b.modified.tv_nsec;
}

std::filesystem::path resolveStorePath(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        // A relative target counts from the link's own folder: /a/settings pointing to ../b/s
        // becomes /a/../b/s.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    // A loop of links: the store reads as unreadable and the first save replaces the link.
    return path;
}

}  // namespace kw

namespace kw {

// main is declared first and so initialised first; the other names are built from it because file
// has been moved from by then. For settings, temp is settings.tmp.
storePaths::storePaths(std::filesystem::path file)
    : main(std::move(file)),
      temp(main.string() + ".tmp"),
      backup(main.string() + ".bak"),
      damaged(main.string() + ".damaged"),
      link(main.string() + ".link") {}

}  // namespace kw
