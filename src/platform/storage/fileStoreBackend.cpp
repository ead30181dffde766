#include "platform/storage/fileStoreBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/storage/storeText.h"

namespace kw {

namespace {

enum class readResult { ok, missing, failed };

struct fileRead {
    readResult result = readResult::missing;
    std::string text;
    std::string error;  // why it failed
    bool cut = false;   // longer than maxReadBytes
};

fileRead readCapped(const std::filesystem::path& path) {
    fileRead r;
    // Non-blocking, so that a pipe put in the store's place cannot hang the start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.result = errno == ENOENT || errno == ENOTDIR ? readResult::missing : readResult::failed;
        r.error = std::strerror(errno);
        return r;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        r.result = readResult::failed;
        r.error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        return r;
    }
    const std::size_t limit = fileStoreBackend::maxReadBytes;
    r.text.resize(limit + 1);
    std::size_t got = 0;
    while (got < r.text.size()) {
        const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.result = readResult::failed;
            r.error = std::strerror(errno);
            ::close(fd);
            r.text.clear();
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    r.result = readResult::ok;
    if (got > limit) {
        // Keep whole lines only: a line cut short could turn 120 into 12.
        r.cut = true;
        got = limit;
        const auto lastNewline = std::string_view(r.text.data(), got).rfind('\n');
        got = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    }
    r.text.resize(got);
    return r;
}

bool holdsSettings(const std::string& text) { return !parseStoreText(text).values.empty(); }

void warnIfCut(const fileRead& r, const std::filesystem::path& path) {
    if (r.cut)
        std::fprintf(stderr, "settings: %s is larger than %zu MiB; read only its first %zu MiB\n",
                     path.c_str(), fileStoreBackend::maxReadBytes >> 20,
                     fileStoreBackend::maxReadBytes >> 20);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the renames durable. Some file systems cannot flush a folder; the renames have
// happened all the same, so a failure here does not fail the save.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fileStoreBackend::fileStoreBackend(std::filesystem::path file)
    : file_(std::move(file)), backup_(file_.string() + ".bak"), temp_(file_.string() + ".tmp") {}

storedText fileStoreBackend::load() {
    const fileRead main = readCapped(file_);
    if (main.result == readResult::ok && holdsSettings(main.text)) {
        warnIfCut(main, file_);
        return {main.text, file_.string()};
    }

    const std::string why = main.result == readResult::missing  ? "is missing"
                            : main.result == readResult::failed ? "cannot be read (" + main.error + ")"
                            : main.text.empty() && !main.cut    ? "is empty"
                                                                : "holds no valid setting";
    const fileRead backup = readCapped(backup_);
    if (backup.result == readResult::ok && !backup.text.empty()) {
        std::fprintf(stderr, "settings: %s %s; using %s\n", file_.c_str(), why.c_str(), backup_.c_str());
        warnIfCut(backup, backup_);
        return {backup.text, backup_.string()};
    }
    // A first start has neither file, which is no fault.
    if (main.result != readResult::missing)
        std::fprintf(stderr, "settings: %s %s and there is no backup; starting with empty settings\n",
                     file_.c_str(), why.c_str());
    return {"", file_.string()};
}

bool fileStoreBackend::save(const std::string& text) {
    auto fail = [&](const char* step, const std::filesystem::path& what, int error) {
        std::fprintf(stderr, "settings: cannot save %s: %s %s: %s\n", file_.c_str(), step, what.c_str(),
                     std::strerror(error));
        return false;
    };

    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("creating folder", folder, ec.value());
    }

    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating", temp_, errno);
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp_.c_str());
        return fail("writing", temp_, error);
    }

    const bool keptPrevious = ::rename(file_.c_str(), backup_.c_str()) == 0;
    if (!keptPrevious && errno != ENOENT) {
        const int error = errno;
        ::unlink(temp_.c_str());
        return fail("keeping the previous store as", backup_, error);
    }
    if (::rename(temp_.c_str(), file_.c_str()) != 0) {
        const int error = errno;
        if (keptPrevious) ::rename(backup_.c_str(), file_.c_str());
        ::unlink(temp_.c_str());
        return fail("renaming", temp_, error);
    }
    flushFolder(folder);
    return true;
}

}  // namespace kw
