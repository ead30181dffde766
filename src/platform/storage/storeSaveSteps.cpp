/*
 * Supplies the file-system steps from which a save is put together. Since a step that worked gives
 * empty text, a caller can chain them and stop at the first problem. The usual order is to remove
 * the leftover, write and flush a new file, rename it into place and flush the folder. Renaming
 * before the file is flushed could leave incomplete content under the real name after a crash.
 */
#include "platform/storage/storeSaveSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/storage/fileWrite.h"

namespace kw {

namespace {

std::string failed(const std::string& step, const std::filesystem::path& what, int error) {
    return step + " " + what.string() + ": " + std::strerror(error);
}

bool noHardLinksHere(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK; }

}  // namespace

std::string makeFolder(const std::filesystem::path& folder) {
    // An empty folder is what parent_path gives for a bare file name: the current folder, which
    // needs no creating.
    if (folder.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec ? failed("creating folder", folder, ec.value()) : std::string();
}

std::string removeIfThere(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return {};
    return failed("removing the leftover", file, errno);
}

std::string writeNewFile(const std::filesystem::path& file, const std::string& text, mode_t mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return failed("creating", file, errno);
    int error = 0;
    if (!writeAllBytes(fd, text) || ::fsync(fd) != 0) error = errno;
    // close can report a write error too, but an earlier error is nearer the cause and is kept. It
    // is held in a variable because the unlink below may change errno.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    ::unlink(file.c_str());
    return failed("writing", file, error);
}

std::string keepUnderName(const std::filesystem::path& file, const std::filesystem::path& name,
                          const std::filesystem::path& scratch, const std::string& copy) {
    if (std::string problem = removeIfThere(scratch); !problem.empty()) return problem;
    // link fails when the new name exists, so the link is made under scratch, and the rename then
    // replaces whatever had name in one step.
    if (::link(file.c_str(), scratch.c_str()) == 0) return renameOver(scratch, name);
    const int error = errno;
    if (!noHardLinksHere(error)) return failed("linking", file, error);
    // Without a second name the file must move: for that moment it is missing.
    if (copy.empty()) return renameOver(file, name);
    if (std::string problem = writeNewFile(scratch, copy, 0644); !problem.empty()) return problem;
    return renameOver(scratch, name);
}

std::string renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    return failed("renaming " + from.string() + " to", to, errno);
}

void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace kw
