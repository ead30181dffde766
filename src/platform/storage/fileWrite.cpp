/*
 * Repeats the POSIX write call until a whole buffer is out, and wraps that loop in open, close and
 * clean-up.
 */
#include "platform/storage/fileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kw {

bool writeAllBytes(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write that takes nothing sets no errno, so the caller would report a stale cause
            // without this.
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    int error = writeAllBytes(fd, bytes) ? 0 : errno;
    // The first error wins. It is held in a local because the stat and unlink below may change
    // errno.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    struct stat info {};
    // Only a regular file of ours is removed: /dev/full or a pipe named on the command line stays.
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
    return std::strerror(error);
}

}  // namespace kw
