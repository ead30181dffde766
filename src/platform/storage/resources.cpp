/*
 * Finds a resource by trying a folder on disk and then a table in memory, and returns its bytes as
 * a fresh copy. Each load checks the path before either place is searched, so a bad path throws
 * even when no folder is set. Nothing is cached: a file changed in the folder is seen by the next
 * load.
 */
#include "platform/storage/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kw {

namespace {

void checkPath(std::string_view path) {
    auto reject = [&](const char* why) {
        throw std::invalid_argument("bad resource path \"" + std::string(path) + "\": " + why);
    };
    if (path.empty()) reject("empty");
    if (path.front() == '/') reject("absolute");
    if (path.find('\\') != std::string_view::npos) reject("backslash");
    if (path.find('\0') != std::string_view::npos) reject("NUL character");
    std::string_view rest = path;
    while (true) {
        const auto slash = rest.find('/');
        // Without a slash, substr(0, npos) takes all of the rest. "a//b" gives "a" and then an
        // empty part, and "a/" ends in an empty part, so both are rejected.
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") reject("empty, \".\" or \"..\" component");
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
}

// Only a regular file is read. The file is opened without blocking and checked on the open
// descriptor, so a FIFO or a device put (or swapped in) where a level file should be can never
// hang the game.
std::optional<std::vector<unsigned char>> fromFolder(const std::filesystem::path& folder,
                                                     std::string_view path) {
    const std::filesystem::path file = folder / std::filesystem::path(path);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file is the normal case and falls back silently. Other open errors go on to the
    // message below.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    std::vector<unsigned char> bytes;
    bool whole = false;
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        unsigned char block[4096];
        while (true) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Only a read of 0, the end of the file, makes the bytes whole. After an error the
                // part already read is dropped, so a caller never gets half a file.
                whole = n == 0;
                break;
            }
            bytes.insert(bytes.end(), block, block + n);
        }
    }
    if (fd >= 0) ::close(fd);
    if (whole) return bytes;
    std::fprintf(stderr, "resources: cannot read %s; using the built-in file\n", file.c_str());
    return std::nullopt;
}

}  // namespace

resources::resources(std::optional<std::filesystem::path> overrideFolder, const embeddedFile* builtIn)
    : overrideFolder_(std::move(overrideFolder)), builtIn_(builtIn) {
    std::error_code ec;
    // With the error code passed, a folder that cannot be examined counts as not found and gives
    // the same message.
    if (overrideFolder_ && !std::filesystem::is_directory(*overrideFolder_, ec))
        throw std::runtime_error("resources folder not found: " + overrideFolder_->string());
}

std::optional<std::vector<unsigned char>> resources::load(std::string_view path) const {
    checkPath(path);
    if (overrideFolder_)
        if (auto bytes = fromFolder(*overrideFolder_, path)) return bytes;
    // The table is searched in order and the first match wins. Only its pointer is held, so it
    // must outlive this object.
    for (const embeddedFile* f = builtIn_; f->path; ++f)
        if (path == f->path) return std::vector<unsigned char>(f->data, f->data + f->size);
    return std::nullopt;
}

}  // namespace kw
