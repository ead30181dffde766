/* Preloaded into the game by the store kill test: counts the calls that change the store's
 * folder (creating a file, each write, fsync, link, rename and unlink that succeeds) and kills
 * the process with SIGKILL right after the Nth, as a crash at that point would.
 *   KW_KILL_SHIM_DIR      the store's folder; calls on other paths are not counted
 *   KW_KILL_SHIM_AT       N; 0 or unset only counts
 *   KW_KILL_SHIM_LOG      a file that gets one line per counted call: "N call path"
 *   KW_KILL_SHIM_DURABLE  after each fsync of a file there, a copy of that file goes here: the
 *                         last store that had safely reached the disk
 *   KW_KILL_SHIM_WRITTEN  the same after each write: the last store written, whole or not
 *   KW_KILL_SHIM_FULL     when set, every write to a file there fails with ENOSPC, as on a full disk
 *   KW_KILL_SHIM_POWER_CUT when set, the kill is a power cut: every file there written since its
 *                         last fsync loses its contents (truncated to nothing, as delayed
 *                         allocation leaves it), so a save that skips a flush shows
 */
#undef _FORTIFY_SOURCE
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum { maxTrackedFds = 1024 };

static char* trackedPath[maxTrackedFds]; /* the path each open descriptor in the folder was opened with */
static long counted;

enum { maxDirty = 64 };
static ino_t dirty[maxDirty]; /* files written since their last fsync; 0 marks a free slot */

static void markDirty(int fd, int isDirty) {
    struct stat info;
    if (fstat(fd, &info) != 0) return;
    for (int i = 0; i < maxDirty; ++i) {
        if (dirty[i] == info.st_ino) {
            if (!isDirty) dirty[i] = 0;
            return;
        }
    }
    for (int i = 0; isDirty && i < maxDirty; ++i) {
        if (dirty[i] == 0) {
            dirty[i] = info.st_ino;
            return;
        }
    }
}

static int isDirtyFile(ino_t inode) {
    for (int i = 0; i < maxDirty; ++i)
        if (dirty[i] == inode) return 1;
    return 0;
}

static void* real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "storeKillShim: no %s\n", name);
        abort();
    }
    return f;
}

/* The next definition of a function we replace: libc's, or a sanitiser's before it. */
#define REAL(name)                        \
    static __typeof__(&name) real_##name; \
    if (!real_##name) real_##name = (__typeof__(&name))real(#name)

static const char* folder(void) { return getenv("KW_KILL_SHIM_DIR"); }

/* The folder itself or a file directly in it. */
static int inFolder(const char* path) {
    const char* dir = folder();
    if (!dir || !path) return 0;
    const size_t n = strlen(dir);
    if (strncmp(path, dir, n) != 0) return 0;
    if (path[n] == '\0') return 1;
    return path[n] == '/' && strchr(path + n + 1, '/') == NULL;
}

static void writeText(const char* file, const char* text, size_t size, int append) {
    REAL(open);
    REAL(write);
    REAL(close);
    const int fd = real_open(file, O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) return;
    real_write(fd, text, size);
    real_close(fd);
}

/* A copy of the file at path into the file the environment variable names. */
static void keepCopy(const char* path, const char* variable) {
    const char* durable = getenv(variable);
    struct stat info;
    if (!durable || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return;
    REAL(open);
    REAL(read);
    REAL(close);
    char* bytes = malloc((size_t)info.st_size + 1);
    const int fd = real_open(path, O_RDONLY | O_CLOEXEC);
    ssize_t got = 0, n = 0;
    while (fd >= 0 && bytes && (n = real_read(fd, bytes + got, (size_t)info.st_size - (size_t)got)) > 0)
        got += n;
    if (fd >= 0) real_close(fd);
    if (bytes) writeText(durable, bytes, (size_t)got, 0);
    free(bytes);
}

/* What the disk holds after a power cut: unflushed files lose their data. */
static void cutPower(void) {
    const char* dir = folder();
    DIR* listing = dir ? opendir(dir) : NULL;
    if (!listing) return;
    for (struct dirent* entry; (entry = readdir(listing)) != NULL;) {
        char path[PATH_MAX];
        struct stat info;
        if (snprintf(path, sizeof path, "%s/%s", dir, entry->d_name) >= (int)sizeof path) continue;
        if (lstat(path, &info) == 0 && S_ISREG(info.st_mode) && isDirtyFile(info.st_ino)) truncate(path, 0);
    }
    closedir(listing);
}

/* One call that changed the folder has returned. */
static void step(const char* call, const char* path) {
    ++counted;
    const char* log = getenv("KW_KILL_SHIM_LOG");
    if (log) {
        char line[PATH_MAX + 64];
        const int n = snprintf(line, sizeof line, "%ld %s %s\n", counted, call, path ? path : "");
        if (n > 0) writeText(log, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1, 1);
    }
    const char* at = getenv("KW_KILL_SHIM_AT");
    if (at && atol(at) == counted) {
        if (getenv("KW_KILL_SHIM_POWER_CUT")) cutPower();
        kill(getpid(), SIGKILL);
    }
}

static const char* fdPath(int fd) { return fd >= 0 && fd < maxTrackedFds ? trackedPath[fd] : NULL; }

static int opened(int fd, const char* path, int flags) {
    if (fd < 0 || fd >= maxTrackedFds || !inFolder(path)) return fd;
    free(trackedPath[fd]);
    trackedPath[fd] = strdup(path);
    if (flags & O_CREAT) step("create", path);
    return fd;
}

static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    REAL(open);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(real_open(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
    REAL(open64);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(real_open64(path, flags, mode), path, flags);
}

int openat(int dirfd, const char* path, int flags, ...) {
    REAL(openat);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(real_openat(dirfd, path, flags, mode), path, flags);
}

int close(int fd) {
    REAL(close);
    if (fd >= 0 && fd < maxTrackedFds) {
        free(trackedPath[fd]);
        trackedPath[fd] = NULL;
    }
    return real_close(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    REAL(write);
    if (fdPath(fd) && getenv("KW_KILL_SHIM_FULL")) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = real_write(fd, data, size);
    if (n >= 0 && fdPath(fd)) {
        markDirty(fd, 1);
        keepCopy(fdPath(fd), "KW_KILL_SHIM_WRITTEN");
        step("write", fdPath(fd));
    }
    return n;
}

static int flushed(int result, int fd) {
    if (result == 0 && fdPath(fd)) {
        markDirty(fd, 0);
        keepCopy(fdPath(fd), "KW_KILL_SHIM_DURABLE");
        step("fsync", fdPath(fd));
    }
    return result;
}

int fsync(int fd) {
    REAL(fsync);
    return flushed(real_fsync(fd), fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    return flushed(real_fdatasync(fd), fd);
}

static int changed(int result, const char* call, const char* path, const char* other) {
    if (result == 0 && (inFolder(path) || inFolder(other))) step(call, other ? other : path);
    return result;
}

int link(const char* from, const char* to) {
    REAL(link);
    return changed(real_link(from, to), "link", from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    REAL(linkat);
    return changed(real_linkat(fromDir, from, toDir, to, flags), "link", from, to);
}

int rename(const char* from, const char* to) {
    REAL(rename);
    return changed(real_rename(from, to), "rename", from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    REAL(renameat);
    return changed(real_renameat(fromDir, from, toDir, to), "rename", from, to);
}

int unlink(const char* path) {
    REAL(unlink);
    return changed(real_unlink(path), "unlink", path, NULL);
}

int unlinkat(int dirfd, const char* path, int flags) {
    REAL(unlinkat);
    return changed(real_unlinkat(dirfd, path, flags), "unlink", path, NULL);
}
