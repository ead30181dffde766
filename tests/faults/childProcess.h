#pragma once
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kw::faults {

// How to start the game binary (or any program) for a fault test.
struct childOptions {
    std::filesystem::path workDir;           // the child's working folder; stdin.txt is kept here
    std::string input;                       // standard input
    std::map<std::string, std::string> env;  // added to (or replacing in) the environment
    bool asNobody = false;                   // drop root, so that file modes count
    long fileSizeLimit = -1;                 // RLIMIT_FSIZE in bytes; writes past it fail
    double timeoutSeconds = 60;
};

struct childResult {
    int status = -1;  // exit status, or -1 when killed by a signal
    int signal = 0;   // the signal that ended it
    bool timedOut = false;
    std::string out, err;
};

inline std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// The unprivileged account file-mode tests run as when the tests run as root.
inline constexpr uid_t nobodyId = 65534;

// A started child: its id and the read ends of its output pipes.
struct childHandle {
    pid_t pid = -1;
    int outFd = -1, errFd = -1;
};

// Starts `args` (args[0] is the program). Output goes through pipes, not files, so that a file
// size limit on the child cannot cut what it says. Everything the child needs is prepared before
// fork, so the child only calls what is safe there.
inline childHandle startChild(const std::vector<std::string>& args, const childOptions& o) {
    std::filesystem::create_directories(o.workDir);
    std::ofstream(o.workDir / "stdin.txt", std::ios::binary) << o.input;
    const std::string in = (o.workDir / "stdin.txt").string();

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!o.env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [k, v] : o.env) envText.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string dir = o.workDir.string();
    const bool dropRoot = o.asNobody && ::geteuid() == 0;

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) {
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        return {pid, outPipe[0], errPipe[0]};
    }

    const int inFd = ::open(in.c_str(), O_RDONLY);
    if (inFd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(125);
    ::dup2(inFd, 0);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    if (o.fileSizeLimit >= 0) {
        // Past the limit a write fails with EFBIG, as on a full disk, instead of killing us.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(o.fileSizeLimit), rlim_t(o.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(nobodyId) != 0 || ::setuid(nobodyId) != 0))
        ::_exit(125);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// Reads the child's output until it ends, killing it at the deadline, and reaps it.
inline childResult finishChild(childHandle child, const childOptions& o) {
    childResult r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.timeoutSeconds);
    pollfd fds[2] = {{child.outFd, POLLIN, 0}, {child.errFd, POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child.pid, SIGKILL);
            r.timedOut = true;
            break;
        }
        if (::poll(fds, 2, int(std::min<long>(left.count(), 1000))) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, std::size_t(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    ::close(child.outFd);
    ::close(child.errFd);
    int raw = 0;
    ::waitpid(child.pid, &raw, 0);
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
    return r;
}

inline childResult runChild(const std::vector<std::string>& args, const childOptions& o) {
    return finishChild(startChild(args, o), o);
}

// A fresh folder under the test temp folder, removed with its contents at the end.
class scratchFolder {
public:
    explicit scratchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kw_" + name + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        // The unprivileged runs must reach their files.
        std::filesystem::permissions(path_, std::filesystem::perms::all);
    }
    ~scratchFolder() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    scratchFolder(const scratchFolder&) = delete;
    scratchFolder& operator=(const scratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace kw::faults
