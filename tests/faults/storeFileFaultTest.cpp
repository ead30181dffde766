// Damaged and unreadable settings files, through the real binary: each run must keep every good
// line (or fall back to the backup), say what happened in one stderr line naming the file, and
// go on to run the game to its last frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "faults/gameStoreRun.h"

using namespace kw::faults;
namespace fs = std::filesystem;

namespace {

// Starts the game on settings files with various kinds of damage and compares the store it dumps,
// and what it prints on stderr, with what should be left. The first test walks a table whose rows
// give the bytes of the main and the backup file; the other two replace the main file's contents
// with a closed mode and with a pipe. The files are laid before a run of five frames whose dump
// comes back on stdout. Binary content comes from a generator with a fixed seed, whose sequence
// the C++ standard defines, so a failing row fails again on the same bytes.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng() & 0xff);
    return s;
}

// Keys in neither kept nor dropped are not looked at, so a row lists just the ones that matter to
// it.
struct storeCase {
    const char* name;
    std::string main;                  // the settings file's bytes
    std::string backup;                // settings.bak; empty: none
    std::map<std::string, int> kept;   // must read back with these values
    std::vector<std::string> dropped;  // must not read back
    std::string says;                  // stderr must hold this; empty: nothing on stderr
};

}  // namespace

TEST(storeFileFaults, damagedFilesLoseOnlyTheirDamage) {
    const std::string good = "level_unlock_001=1\nlevel_unlock_002=1\nlevel_unlock_003=1\n";
    const std::map<std::string, int> goodValues{
        {"level_unlock_001", 1}, {"level_unlock_002", 1}, {"level_unlock_003", 1}};
    // Level 9 is not in good, so a key that reads back tells which of the two files it came from.
    const std::string backup = "level_unlock_009=1\n";
    const std::map<std::string, int> backupValues{{"level_unlock_009", 1}};
    const std::string fiveMegabytes(5u << 20, 'z');

    // The NUL row takes 24 bytes: 18 for level_unlock_006=1, one NUL, four for junk and the
    // newline. A last line without a newline still counts when it is valid: level_unlock_005=1 is
    // kept in silence, while level_unl is dropped with a message. The row with binary around good
    // lines expects four levels, three from the damaged file and level 9 from the backup.
    const std::vector<storeCase> cases = {
        {"cut in the middle of a line", good + "level_unl", "", goodValues, {}, "dropped 1 damaged line"},
        {"cut in the middle of a value",
         "level_unlock_004=12\nlevel_unlock_005=1",
         "",
         {{"level_unlock_004", 12}, {"level_unlock_005", 1}},
         {},
         ""},
        {"empty, with a backup", "", backup, backupValues, {}, "is empty; using"},
        {"binary, with a backup",
         randomBytes(4096, 1),
         backup,
         backupValues,
         {},
         "holds no valid setting; using"},
        {"binary, no backup",
         randomBytes(4096, 2),
         "",
         {},
         {"level_unlock_001"},
         "holds no valid setting and there is no backup"},
        // A whole backup beats a damaged file, which adds only the levels it alone holds as cleared.
        {"binary around good lines",
         randomBytes(700, 3) + "\n" + good + randomBytes(700, 4),
         backup,
         {{"level_unlock_001", 1}, {"level_unlock_002", 1}, {"level_unlock_003", 1}, {"level_unlock_009", 1}},
         {},
         "with the 3 cleared levels only"},
        {"a NUL inside a line",
         std::string("level_unlock_006=1\0junk\n", 24) + good,
         "",
         goodValues,
         {"level_unlock_006"},
         "dropped 1 damaged line"},
        {"huge, good lines first", good + fiveMegabytes, "", goodValues, {}, "dropped 1 damaged line"},
        {"huge zeros, with a backup",
         std::string(6u << 20, '\0'),
         backup,
         backupValues,
         {},
         "holds no valid setting; using"},
        {"both files damaged",
         good + "\x01\x02\x03\n",
         randomBytes(300, 5),
         goodValues,
         {},
         "dropped 1 damaged line"},
        {"written by an editor on another system",
         "level_unlock_001 = 1\r\n\r\nlevel_unlock_002=1\r\n",
         "",
         {{"level_unlock_001", 1}, {"level_unlock_002", 1}},
         {},
         ""},
    };

    for (const auto& c : cases) {
        scratchFolder dir("storefile");
        writeBytes(dir / "settings", c.main);
        // An empty string means no backup file at all, so a row cannot ask for a backup of zero
        // bytes.
        if (!c.backup.empty()) writeBytes(dir / "settings.bak", c.backup);
        childOptions o;
        // startChild writes stdin.txt here, away from the store files.
        o.workDir = dir / "run";
        const childResult r = runChild({KW_GAME_BINARY, "--headless", "--frames", "5", "--store",
                                        (dir / "settings").string(), "--dump", "-"},
                                       o);
        // ASSERT ends the whole test, so the rows after a failed run are not tried.
        ASSERT_EQ(r.status, 0) << c.name << ": signal " << r.signal << "; " << r.err;
        const auto values = dumpedStore(r.out);
        for (const auto& [key, value] : c.kept) {
            // Has to stop here, as at() below throws on a missing key.
            ASSERT_TRUE(values.count(key)) << c.name << ": lost " << key << "; " << r.err;
            EXPECT_EQ(values.at(key), value) << c.name << ": " << key;
        }
        for (const auto& key : c.dropped) EXPECT_FALSE(values.count(key)) << c.name << ": " << key;
        const auto said = textLines(r.err);
        if (c.says.empty()) {
            EXPECT_TRUE(said.empty()) << c.name << ": " << r.err;
            continue;
        }
        bool found = false;
        // The text and the path must stand in the same line; further lines on stderr do not
        // matter.
        for (const auto& line : said)
            found = found || (line.find(c.says) != std::string::npos &&
                              line.find((dir / "settings").string()) != std::string::npos);
        EXPECT_TRUE(found) << c.name << ": wanted a line with '" << c.says
                           << "' naming the file, got: " << r.err;
    }
}

TEST(storeFileFaults, unreadableStoreFallsBackToTheBackup) {
    scratchFolder dir("unreadable");
    writeBytes(dir / "settings", "level_unlock_001=1\n");
    writeBytes(dir / "settings.bak", "level_unlock_009=1\n");
    fs::permissions(dir / "settings", fs::perms::none);
    fs::permissions(dir / "settings.bak",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    childOptions o;
    o.workDir = dir / "run";
    // The empty mode does not stop root from reading, so a run as root has to drop it for the file
    // to be unreadable.
    o.asNobody = true;
    // Made here and opened to everyone before startChild would make it, because a folder created
    // by root under the usual mask could not be written by the unprivileged child.
    fs::create_directories(o.workDir);
    fs::permissions(o.workDir, fs::perms::all);
    const childResult r = runChild({KW_GAME_BINARY, "--headless", "--frames", "5", "--store",
                                    (dir / "settings").string(), "--dump", "-"},
                                   o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpedStore(r.out).count("level_unlock_009"), 1u) << r.out;
    EXPECT_NE(r.err.find("cannot be read (Permission denied); using"), std::string::npos) << r.err;
}

TEST(storeFileFaults, aPipeInPlaceOfTheStoreDoesNotHangTheStart) {
    scratchFolder dir("fifostore");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
    // would block the start.
    ASSERT_EQ(mkfifo((dir / "settings").c_str(), 0600), 0);
    childOptions o;
    o.workDir = dir / "run";
    // A start that hangs is killed after 20 seconds and then has status -1, which the check below
    // reports together with the signal.
    o.timeoutSeconds = 20;
    const childResult r = runChild({KW_GAME_BINARY, "--headless", "--frames", "5", "--store",
                                    (dir / "settings").string(), "--dump", "-"},
                                   o);
    ASSERT_EQ(r.status, 0) << "signal " << r.signal << "; " << r.err;
    EXPECT_NE(r.err.find("cannot be read (not a regular file) and there is no backup"), std::string::npos)
        << r.err;
}
