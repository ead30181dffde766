/*
 * Runs the game as a separate process on one level with given moves and decides from its output
 * whether the level was won. The child's standard output and error go into two pipes, which are
 * read together until both close or the time runs out; then the child is reaped and its exit
 * status judged. Only after a clean exit is the last output line read as a JSON dump and searched
 * for signs of a win. Every other ending leaves a short explanation in the result.
 */
#include "kwlevels/gameReplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

extern char** environ;

namespace kw::levels {

namespace {

// The value after "key": in a flat search of the line; good enough for the dump, whose keys are unique
// per object and whose values here are plain literals.
std::string literalAfter(const std::string& line, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    // Searching from the end finds the last occurrence, and the quotes keep a key from matching
    // inside a longer one. From "levelComplete": true} the result is true; a missing key gives an
    // empty string.
    const auto at = line.rfind(quoted);
    if (at == std::string::npos) return {};
    std::size_t i = at + quoted.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == ':')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ',' && line[end] != '}' && line[end] != ']' && line[end] != ' ')
        ++end;
    return line.substr(i, end - i);
}

std::string lastLine(const std::string& text) {
    // Trailing line breaks are skipped first, as otherwise a text ending in one would yield an
    // empty last line.
    std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    const std::size_t begin = text.rfind('\n', end);
    return text.substr(begin == std::string::npos ? 0 : begin + 1,
                       end - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

std::string firstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

}  // namespace

bool dumpShowsWin(const std::string& jsonLine, int level) {
    // Either sign is enough: the level is reported complete, or its unlock entry, such as
    // level_unlock_007 for level 7, is 1.
    if (literalAfter(jsonLine, "levelComplete") == "true") return true;
    char key[32];
    std::snprintf(key, sizeof key, "level_unlock_%03d", level);
    return literalAfter(jsonLine, key) == "1";
}

replayResult replayInGame(const std::filesystem::path& game, int level, const std::string& moves,
                          double timeoutSeconds, const std::filesystem::path& resourceRoot) {
    replayResult r;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        r.detail = "cannot make a pipe";
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write ends as its standard output and error, and has no use for the read
    // ends, which are closed in it.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // With an empty standard input the game cannot wait for, or consume, the input of this tool.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    const std::string program = game.string(), levelText = std::to_string(level);
    std::vector<std::string> argv = {program, "--headless", "--level", levelText,     "--play",
                                     moves,   "--dump",     "-",       "--resources", resourceRoot.string()};
    std::vector<char*> cargv;
    // These pointers refer into the strings of argv, which must therefore stay alive and unchanged
    // until the spawn. The list has to end with a null pointer.
    for (std::string& s : argv) cargv.push_back(s.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write ends, or the pipes would never report end of file after
    // the child exits.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        r.detail = "cannot start " + program;
        return r;
    }

    std::string stdoutText, stderrText;
    // Both pipes are watched at once: reading one to its end first could leave the child blocked
    // on the other when that fills up.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    bool timedOut = false;
    // A fixed end point on the steady clock limits the whole run, so a game that keeps printing
    // cannot extend its time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    char buffer[65536];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
        for (pollfd& f : fds) {
            // A closed pipe may be reported as a hang-up without readable data, so that must lead
            // to a read as well, which then returns 0.
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(f.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(f.fd);
                // poll ignores negative descriptors, so a finished pipe is no longer watched while
                // the other goes on.
                f.fd = -1;
                --open;
            } else {
                (f.fd == out[0] ? stdoutText : stderrText).append(buffer, static_cast<std::size_t>(n));
                // Only the last line matters; keep the memory of a long dump small.
                if (f.fd == out[0] && stdoutText.size() > (1 << 22))
                    stdoutText.erase(0, stdoutText.size() - (1 << 20));
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    // Killing comes before waitpid, which would otherwise block on a game that is still running.
    // The wait is needed in either case to collect the child.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    if (timedOut) {
        r.result = replayResult::outcome::timedOut;
        r.detail = "no end after " + std::to_string(static_cast<int>(timeoutSeconds)) + " s";
        return r;
    }
    // A process ended by a signal has no exit status, so this must be ruled out before the status
    // is read.
    if (!WIFEXITED(status)) {
        r.detail =
            "the game died (signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) + ")";
        return r;
    }
    r.exitStatus = WEXITSTATUS(status);
    // Status 2 is kept apart from other failures: it counts as the game refusing the request, with
    // the first error line as the reason.
    if (r.exitStatus == 2) {
        r.result = replayResult::outcome::gameRefused;
        r.detail = firstLine(stderrText);
        return r;
    }
    if (r.exitStatus != 0) {
        r.detail = "exit status " + std::to_string(r.exitStatus) + ": " + firstLine(stderrText);
        return r;
    }
    const std::string last = lastLine(stdoutText);
    // Other output may come before the dump, but the last line must be the JSON object itself;
    // otherwise there is nothing to judge.
    if (last.empty() || last.front() != '{') {
        r.detail = "no JSON dump on standard output";
        return r;
    }
    r.result = dumpShowsWin(last, level) ? replayResult::outcome::won : replayResult::outcome::notWon;
    if (r.result == replayResult::outcome::notWon)
        r.detail = "levelComplete " + literalAfter(last, "levelComplete") + ", monsterCount " +
                   literalAfter(last, "monsterCount");
    return r;
}

}  // namespace kw::levels
