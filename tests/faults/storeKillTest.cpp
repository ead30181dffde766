// Killing the game while it saves: a child process runs the game's own store and saves a new
// generation of progress over and over, reporting each save that returned; it is killed with
// SIGKILL at a random moment, and the store must then read back as the last save that had
// returned or the one before (a save that completed just before the kill, unreported, also
// counts), whole: every key of that one generation, no damaged line. The next child carries on
// from whatever was read, so recovery from a kill is itself killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faults/gameStoreRun.h"
#include "platform/storage/fileStoreBackend.h"
#include "platform/storage/settingsStore.h"
#include "platform/storage/storeText.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

constexpr int kills = 250;
constexpr int levelKeys = 100;  // a store the size of a real one: every level's unlock key

std::string levelKey(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level_unlock_%03d", n);
    return name;
}

void writeGeneration(settingsStore& store, int generation) {
    store.setInt("save_generation", generation);
    for (int n = 1; n <= levelKeys; ++n) store.setInt(levelKey(n), generation);
}

// The generation the store holds, or -1 when the keys disagree (a torn store).
int storedGeneration(const settingsStore& store) {
    const int generation = store.getInt("save_generation");
    for (int n = 1; n <= levelKeys; ++n)
        if (store.getInt(levelKey(n)) != generation) return -1;
    return generation;
}

[[noreturn]] void saveForever(const fs::path& file, int writeFd) {
    settingsStore store = settingsStore::fromFile(file);
    for (int generation = store.getInt("save_generation") + 1;; ++generation) {
        writeGeneration(store, generation);
        if (!store.save()) ::_exit(3);
        if (::write(writeFd, &generation, sizeof generation) != sizeof generation) ::_exit(4);
    }
}

// Microseconds from fork to the return of a child's fourth save: kill moments spread over
// that window land in the start-up read and in every step of the saves. A child's first save is
// much slower than the rest here (about 6 ms against 1 ms on ext4), so it is measured, not guessed.
long calibrationMicros(const fs::path& file) {
    int fds[2];
    if (::pipe(fds) != 0) return 10000;
    std::fflush(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        saveForever(file, fds[1]);
    }
    ::close(fds[1]);
    int generation = 0;
    for (int i = 0; i < 4; ++i)
        if (::read(fds[0], &generation, sizeof generation) != sizeof generation) break;
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin)
            .count();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    return micros;
}

}  // namespace

TEST(storeKill, everyKillLeavesTheLastCompletedSaveOrTheOneBefore) {
    faults::scratchFolder dir("storekill");
    const fs::path file = dir / "settings";
    // Measured on a store that already exists, as in the loop: the first child creates it.
    calibrationMicros(file);
    long windowMicros = 0;
    for (int i = 0; i < 3; ++i) windowMicros = std::max(windowMicros, calibrationMicros(file));
    for (const char* name : {"settings", "settings.bak", "settings.tmp"}) fs::remove(dir / name);

    std::mt19937 rng(20240601);
    std::uniform_int_distribution<long> waitMicros(0, windowMicros);
    int generation = 0, midSave = 0, fromBackup = 0, unreported = 0, totalSaves = 0;

    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(file, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
        ::kill(pid, SIGKILL);
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        ASSERT_TRUE(WIFSIGNALED(raw)) << "the saving child stopped by itself, status " << WEXITSTATUS(raw);

        int lastReturned = generation, reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) {
            lastReturned = reported;
            ++totalSaves;
        }
        ::close(fds[0]);

        // A temporary file newer than the store: this kill hit a save between its first write
        // and its rename.
        std::error_code ec;
        const auto tmpTime = fs::last_write_time(dir / "settings.tmp", ec);
        if (!ec && (!fs::exists(file) || tmpTime >= fs::last_write_time(file))) ++midSave;
        if (!fs::exists(file)) ++fromBackup;

        testing::internal::CaptureStderr();
        const settingsStore reread = settingsStore::fromFile(file);
        const std::string said = testing::internal::GetCapturedStderr();
        const int found = storedGeneration(reread);
        ASSERT_NE(found, -1) << "kill " << k << ": a torn store; stderr: " << said;
        ASSERT_GE(found, lastReturned - 1) << "kill " << k << ": lost a completed save";
        ASSERT_LE(found, lastReturned + 1) << "kill " << k << ": a save that never started";
        if (found == lastReturned + 1) ++unreported;
        // What the store read came whole: no damaged line in either file.
        for (const char* name : {"settings", "settings.bak"}) {
            if (!fs::exists(dir / name)) continue;
            EXPECT_EQ(parseStoreText(faults::slurpFile(dir / name)).damagedLines, 0)
                << name << " after kill " << k;
        }
        generation = found;
    }
    std::printf(
        "[ figures  ] %d kills, %d saves completed between them, %d killed with a temporary file left, "
        "%d with only the backup, %d with a save done but unreported; kills within %.1f ms of the start\n",
        kills, totalSaves, midSave, fromBackup, unreported, windowMicros / 1e3);
    EXPECT_GT(midSave, kills / 10) << "too few kills landed inside a save to prove anything";
}

// The same through the real binary: each run starts from progress without options, so it saves
// on its first start, and its script pages through the chapters of level select, which saves on
// every page. The run is killed at a random moment of its life; what it leaves must read back
// whole (every level's key, no damaged line), whichever save it came from.
TEST(storeKill, theGameKilledWhileItSavesKeepsAWholeStore) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int gameKills = 40;  // a sanitised start-up is ten times slower
#else
    constexpr int gameKills = 200;
#endif
    faults::scratchFolder dir("gamekill");
    const fs::path file = dir / "settings";
    std::string progress;
    for (int n = 1; n <= levelKeys; ++n) progress += levelKey(n) + "=1\n";
    std::string script = "1 nav submit\n2 nav right\n3 nav right\n";
    for (int f = 4; f < 40; ++f) script += std::to_string(f) + " nav submit\n";

    faults::childOptions o;
    o.workDir = dir / "run";
    o.input = script;
    const std::vector<std::string> args{KW_GAME_BINARY, "--headless",  "--frames", "40",
                                        "--store",      file.string(), "--script", "-"};
    auto freshStart = [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << progress; };

    freshStart();
    const auto begin = std::chrono::steady_clock::now();
    const faults::childResult whole = faults::runChild(args, o);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long lifeMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin)
            .count();

    std::mt19937 rng(7);
    std::uniform_int_distribution<long> waitMicros(0, lifeMicros);
    int leftTemporary = 0, savedOptions = 0;
    for (int k = 0; k < gameKills; ++k) {
        freshStart();
        const faults::childHandle child = faults::startChild(args, o);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
        ::kill(child.pid, SIGKILL);
        faults::finishChild(child, o);

        if (fs::exists(dir / "settings.tmp")) ++leftTemporary;
        testing::internal::CaptureStderr();
        const settingsStore reread = settingsStore::fromFile(file);
        testing::internal::GetCapturedStderr();
        for (int n = 1; n <= levelKeys; ++n)
            ASSERT_EQ(reread.getInt(levelKey(n)), 1) << "kill " << k << ": lost " << levelKey(n);
        if (reread.hasKey("gfx_style")) ++savedOptions;
        for (const char* name : {"settings", "settings.bak"}) {
            if (!fs::exists(dir / name)) continue;
            EXPECT_EQ(parseStoreText(faults::slurpFile(dir / name)).damagedLines, 0)
                << name << " after kill " << k;
        }
    }
    std::printf(
        "[ figures  ] %d kills of the game within its %.0f ms run: %d after its first save, %d with a "
        "temporary file left\n",
        gameKills, lifeMicros / 1e3, savedOptions, leftTemporary);
}

// Every step of the save sequence, through the real binary: a shim preloaded into the game
// (storeKillShim.c) counts each call that changes the store's folder and kills the game right
// after the Nth, for every N of a run, from each starting situation. The next start must load
// the newest whole store: the last one written whole (a copy the shim takes at each write), else
// the last one that had reached the disk (a copy it takes at each fsync), else, when the run got
// no store that far, the one the situation holds. It never shows fewer cleared levels than the
// situation held.
namespace {

struct startingFiles {
    const char* name;
    std::string main, temp, backup;  // the files' bytes; empty: no such file
    faults::dumpValues loads;        // what a start from these files must load
};

std::string ourText(const faults::dumpValues& values) {
    return formatStoreText(storeValues(values.begin(), values.end()));
}

faults::dumpValues valuesOf(const std::string& lines) {
    const storeValues v = parseStoreText(lines).values;
    return {v.begin(), v.end()};
}

std::vector<startingFiles> startingSituations() {
    const std::string options = "chapter=0\nfx_vol=90\ngfx_style=0\nmusic_vol=80\n";
    const std::string thirty = options + faults::clearedLines(1, 30);
    const std::string twenty = options + faults::clearedLines(1, 20);
    const std::string garbage = std::string("\x89PNG\r\n\x1a\n\x00\x01 junk=\n==\xff", 18);
    std::string longJunk;
    for (int i = 0; i < 6000; ++i) longJunk += std::string(900, 'q') + "\n";
    const faults::dumpValues t30 = valuesOf(thirty), t20 = valuesOf(twenty);
    faults::dumpValues t31 = t30;
    t31["level_unlock_040"] = 1;
    return {
        {"fresh", "", "", "", {}},
        {"normal", ourText(t30), "", ourText(t20), t30},
        {"normal, written before the check line", thirty, "", twenty, t30},
        {"damaged main", garbage, "", ourText(t30), t30},
        {"partly valid main", "level_unlock_040=1\n" + garbage, "", ourText(t30), t31},
        {"damaged backup", ourText(t30), "", garbage, t30},
        {"leftover half-written temp", ourText(t20), ourText(t30).substr(0, 60), ourText(t20), t20},
        {"leftover whole temp", ourText(t20), ourText(t30), "", t30},
        {"bigger than the old read limit",
         longJunk + "chapter=1\nfx_vol=90\ngfx_style=0\nmusic_vol=80\n" + faults::clearedLines(1, 20), "", "",
         [&] {
             faults::dumpValues v = t20;
             v["chapter"] = 1;
             return v;
         }()},
        {"byte-order mark", "\xEF\xBB\xBF" + twenty, "", "", t20},
    };
}

// The newest whole store of a killed run: see above.
faults::dumpValues newestWhole(const fs::path& written, const fs::path& durable,
                               const faults::dumpValues& before) {
    for (const fs::path& copy : {written, durable}) {
        if (!fs::exists(copy)) continue;
        const parsedStore parsed = parseStoreText(faults::slurpFile(copy));
        if (isTrustworthy(parsed) && !parsed.values.empty())
            return {parsed.values.begin(), parsed.values.end()};
    }
    return before;
}

// What a start adds on top of a store without "chapter": the first-start defaults.
faults::dumpValues afterStartUp(faults::dumpValues loaded) {
    if (loaded.count("chapter")) return loaded;
    for (const auto& [key, value] :
         faults::dumpValues{{"chapter", 0}, {"music_vol", 100}, {"fx_vol", 100}, {"gfx_style", 1}})
        loaded[key] = value;
    return loaded;
}

void lay(const fs::path& dir, const startingFiles& s) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!s.main.empty()) faults::writeBytes(dir / "settings", s.main);
    if (!s.backup.empty()) faults::writeBytes(dir / "settings.bak", s.backup);
    if (!s.temp.empty()) faults::writeBytes(dir / "settings.tmp", s.temp);  // written last: the newest
}

// The call of a line of the shim's log, "N call path".
std::string callOf(const std::string& step) {
    const auto begin = step.find(' ') + 1;
    return step.substr(begin, step.find(' ', begin) - begin);
}

// The start after a kill, on a copy so that its own first-start save changes nothing we judge.
faults::childResult nextStart(const fs::path& store, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(store, scratch / "store", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    faults::childOptions o;
    o.workDir = scratch / "run";
    return faults::runGameOn(scratch / "store" / "settings", {"--frames", "1"}, o);
}

// One killed run at every kill point of a run from each starting situation, judged by `judge`
// (the situation, the kill point's step, what the next start loaded, the shim's copies); the
// figures line names `what`.
template <class judgeKill>
void killAtEveryStep(const char* what, bool powerCut, judgeKill judge) {
    faults::scratchFolder dir(powerCut ? "powercut" : "killsteps");
    const fs::path store = dir / "store";
    faults::childOptions o;
    o.workDir = dir / "run";
    o.input = "3 nav submit\n";  // level select saves on its way in; a first start saves before it
    const std::vector<std::string> run{"--frames", "8", "--script", "-"};
    int killPoints = 0;
    std::map<std::string, int> byCall;  // kill points after each kind of call

    for (const startingFiles& s : startingSituations()) {
        SCOPED_TRACE(s.name);
        lay(store, s);
        o.env = faults::shimEnvironment(store, {{"KW_KILL_SHIM_LOG", (dir / "steps").string()}});
        fs::remove(dir / "steps");
        const faults::childResult whole = faults::runGameOn(store / "settings", run, o);
        ASSERT_EQ(whole.status, 0) << whole.err;
        const auto steps = faults::textLines(faults::slurpFile(dir / "steps"));
        ASSERT_GE(steps.size(), 5u) << "the run did not save";

        for (std::size_t n = 1; n <= steps.size(); ++n) {
            lay(store, s);
            fs::remove(dir / "durable");
            fs::remove(dir / "written");
            std::map<std::string, std::string> env{{"KW_KILL_SHIM_AT", std::to_string(n)},
                                                   {"KW_KILL_SHIM_DURABLE", (dir / "durable").string()},
                                                   {"KW_KILL_SHIM_WRITTEN", (dir / "written").string()}};
            if (powerCut) env["KW_KILL_SHIM_POWER_CUT"] = "1";
            o.env = faults::shimEnvironment(store, env);
            const faults::childResult killed = faults::runGameOn(store / "settings", run, o);
            ASSERT_EQ(killed.signal, SIGKILL) << "step " << steps[n - 1] << ": " << killed.err;
            ++killPoints;
            ++byCall[callOf(steps[n - 1])];

            const faults::childResult next = nextStart(store, dir / "next");
            ASSERT_EQ(next.status, 0) << next.err;
            const faults::dumpValues loaded = faults::dumpedStore(next.out);
            judge(s, steps[n - 1], loaded, dir.path(), next.err);
            ASSERT_GE(faults::clearedLevels(loaded), faults::clearedLevels(s.loads))
                << "killed after step " << steps[n - 1]
                << " lost cleared levels; next start said: " << next.err;
        }
    }
    std::string calls;
    for (const auto& [call, count] : byCall)
        calls += (calls.empty() ? "" : ", ") + std::to_string(count) + " after " + call;
    std::printf("[ figures  ] %d kill points%s over %zu starting situations: %s\n", killPoints, what,
                startingSituations().size(), calls.c_str());
}

}  // namespace

TEST(storeKill, everyStepOfEverySaveFromEveryStartingSituation) {
    killAtEveryStep("", false,
                    [](const startingFiles& s, const std::string& step, const faults::dumpValues& loaded,
                       const fs::path& dir, const std::string& said) {
                        const faults::dumpValues newest =
                            newestWhole(dir / "written", dir / "durable", s.loads);
                        EXPECT_EQ(loaded, afterStartUp(newest))
                            << "killed after step " << step << "; next start said: " << said;
                    });
}

// The same kills as power cuts: what was written but never flushed is gone. A save that has
// returned (its last step flushes the folder) must survive one, and so must the store it replaced
// until then; a flushed temporary file may win over both.
TEST(storeKill, aPowerCutAtAnyStepKeepsEverySaveThatReturned) {
    std::string situation;
    faults::dumpValues lastReturned;
    killAtEveryStep(" as power cuts", true,
                    [&](const startingFiles& s, const std::string& step, const faults::dumpValues& loaded,
                        const fs::path& dir, const std::string& said) {
                        if (situation != s.name) {
                            situation = s.name;
                            lastReturned = afterStartUp(s.loads);
                        }
                        const faults::dumpValues flushed =
                            afterStartUp(newestWhole(dir / "durable", dir / "durable", s.loads));
                        EXPECT_TRUE(loaded == lastReturned || loaded == flushed)
                            << "power cut after step " << step
                            << " loaded neither the last save that returned nor a flushed one; "
                            << "next start said: " << said;
                        // The folder's flush ends a save: from here on the store it wrote is the one to keep.
                        if (callOf(step) == "fsync" && step.ends_with("/store")) lastReturned = flushed;
                    });
}
