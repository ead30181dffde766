// Ways a store file was lost or misused, each through the real binary: the files a player could
// have, a run of the game (killed at a chosen step where that is the fault), and what the files
// and the next start must show afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "faults/gameStoreRun.h"
#include "platform/storage/storeFile.h"
#include "platform/storage/storeText.h"

using namespace kw;
using namespace kw::faults;
namespace fs = std::filesystem;

namespace {

// Checks that settings survive faults in saving and loading, with one table row per fault. A row
// lays out files in a fresh folder, gives the arguments and script for a run, and ends with a
// check of that run's result and the files it left. Where a row names a call to die after, the
// game runs twice on the same starting files: once to the end with its store calls logged, to find
// the step number, and once more to be killed at that step. Many checks then start the game again
// without the shim, to see what the files still yield.
const std::string options = "chapter=1\nfx_vol=40\ngfx_style=0\nmusic_vol=70\n";
// The length is passed because the bytes contain a NUL, where a plain C string would end after 8
// bytes.
const std::string garbage = std::string("\x89PNG\r\n\x1a\n\x00\x01 junk=\n==\xff", 18);
const std::string toLevelSelect = "3 nav submit\n";

// Ten trips from the main screen to level select and back; each entry saves.
std::string tenTrips() {
    std::string script;
    // Trip 0 submits at 3 and goes back at 5, trip 9 at 39 and 41, so the whole script fits in the
    // 48 frames of playOn.
    for (int trip = 0; trip < 10; ++trip)
        script +=
            std::to_string(3 + 4 * trip) + " nav submit\n" + std::to_string(5 + 4 * trip) + " nav back\n";
    return script;
}

// The functions take the folder as a parameter because the table is built before the folders
// exist.
struct faultRow {
    const char* name;
    // Called twice for a row with killAfterFirst, so such a row must be able to write its files
    // again and should lay only names that runRow removes in between.
    std::function<void(const fs::path& dir)> lay;                       // the files before the run
    std::function<std::vector<std::string>(const fs::path& dir)> args;  // the arguments after the binary
    std::string script;
    std::string killAfterFirst;  // a call of the save ("rename"): the run dies right after the first
    std::function<void(const fs::path& dir, const childResult& run)> check;
};

// The script comes from standard input, which runRow fills from the row, and the dump goes to
// stdout, where dumpedStore takes the last line.
std::vector<std::string> playOn(const fs::path& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{
        KW_GAME_BINARY, "--headless", "--frames", "48", "--store", (dir / "settings").string(),
        "--script",     "-",          "--dump",   "-"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What the next start of the game loads from the files the run left.
dumpValues nextStart(const fs::path& dir) {
    childOptions o;
    // A folder of its own keeps this start's stdin.txt apart from the one in run.
    o.workDir = dir / "next";
    const childResult r = runGameOn(dir / "settings", {"--frames", "1"}, o);
    // EXPECT and not ASSERT, which would not compile in a function that returns a value.
    EXPECT_EQ(r.status, 0) << r.err;
    return dumpedStore(r.out);
}

// The step number of the first `call` in a whole run's log of store calls.
std::string firstStep(const faultRow& row, const fs::path& dir, childOptions o) {
    // o is a copy, so the log setting does not reach the caller's run, the one that gets killed.
    o.env = shimEnvironment(dir, {{"KW_KILL_SHIM_LOG", (dir / "steps.log").string()}});
    const childResult whole = runChild(row.args(dir), o);
    EXPECT_EQ(whole.status, 0) << whole.err;
    // A log line is taken to begin with its step number and to have the call between spaces: for
    // rename, a line starting "12 rename " gives "12". The spaces keep a longer call name from
    // matching.
    for (const std::string& line : textLines(slurpFile(dir / "steps.log")))
        if (line.find(" " + row.killAfterFirst + " ") != std::string::npos)
            return line.substr(0, line.find(' '));
    // The row has already failed here; the 0 just gives the function something to return.
    ADD_FAILURE() << "the run made no " << row.killAfterFirst;
    return "0";
}

childResult runRow(const faultRow& row, const fs::path& dir) {
    childOptions o;
    o.workDir = dir / "run";
    o.input = row.script;
    row.lay(dir);
    if (row.killAfterFirst.empty()) return runChild(row.args(dir), o);
    const std::string step = firstStep(row, dir, o);
    // The full run has changed the files. They go back to their starting state so that the second
    // run makes the same calls in the same order and the step number still points at the same one.
    // Removing a name that does not exist is no error.
    for (const char* name : {"settings", "settings.tmp", "settings.bak", "settings.damaged", "settings.link"})
        fs::remove(dir / name);
    row.lay(dir);
    o.env = shimEnvironment(dir, {{"KW_KILL_SHIM_AT", step}});
    return runChild(row.args(dir), o);
}

void expectExitedWith(const childResult& r, int status) {
    EXPECT_EQ(r.status, status) << "signal " << r.signal << "; " << r.err;
}

std::vector<faultRow> faultRows() {
    // The lambdas that use this capture it by value with [=], since they are called after
    // faultRows has returned and a reference would dangle.
    const std::string thirty = options + clearedLines(1, 30);
    return {
        {"a damaged store is never rotated over a good backup",
         [=](const fs::path& d) {
             writeBytes(d / "settings", garbage);
             writeBytes(d / "settings.bak", thirty);
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "rename",
         [](const fs::path& d, const childResult& r) {
             // A run that ended normally would leave the files of a finished save, and the next
             // check would then say nothing about an interrupted one.
             EXPECT_EQ(r.signal, SIGKILL);
             // The backup is the one file laid out with levels in it. Had the save moved the
             // garbage over it, they would be gone.
             EXPECT_EQ(clearedLevels(nextStart(d)), 30);
         }},
        {"a kill between the renames of a save keeps what the save had written",
         [=](const fs::path& d) {
             writeBytes(d / "settings", thirty);
             writeBytes(d / "settings.bak", options + clearedLines(1, 29));
         },
         [](const fs::path& d) {
             return playOn(d, {"--set", "level_unlock_031=1"});
         },
         toLevelSelect, "rename",
         [](const fs::path& d, const childResult& r) {
             EXPECT_EQ(r.signal, SIGKILL);
             // The files laid out hold 30 and 29 levels, so 31 can come only from the new file,
             // which was written before the first rename.
             EXPECT_EQ(clearedLevels(nextStart(d)), 31);
         }},
        {"a partly valid store loses to a whole backup",
         [=](const fs::path& d) {
             writeBytes(d / "settings", "level_unlock_040=1\n" + garbage);
             writeBytes(d / "settings.bak", thirty);
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             EXPECT_EQ(linesWith(r.err, "using " + (d / "settings.bak").string()), 1) << r.err;
             EXPECT_EQ(clearedLevels(nextStart(d)),
                       31);  // the backup's 30 and the one only the damaged file held
         }},
        {"--store naming a folder is refused",
         [](const fs::path& d) {
             fs::create_directories(d / "settings");
             writeBytes(d / "settings" / "keep.txt", "mine\n");
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 2);
             EXPECT_EQ(linesWith(r.err, "folder"), 1) << r.err;
             EXPECT_EQ(slurpFile(d / "settings" / "keep.txt"), "mine\n");
             // A save that rotated by name alone would have renamed the folder to settings.bak.
             EXPECT_FALSE(fs::exists(d / "settings.bak"));
         }},
        {"a leftover temporary symbolic link is not followed",
         [=](const fs::path& d) {
             writeBytes(d / "settings", thirty);
             writeBytes(d / "victim", "not yours\n");
             // A save that simply opened settings.tmp for writing would follow the link and
             // overwrite victim.
             fs::create_symlink(d / "victim", d / "settings.tmp");
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             EXPECT_EQ(slurpFile(d / "victim"), "not yours\n");
             EXPECT_EQ(nextStart(d).size(), 104u);  // every level key and the four options
         }},
        {"a symbolically linked store is written through to its target",
         [=](const fs::path& d) {
             fs::create_directories(d / "synced");
             writeBytes(d / "synced" / "kw", thirty);
             // A relative target is resolved from the folder that holds the link, not from the
             // child's working folder.
             fs::create_symlink("synced/kw", d / "settings");
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             // Renaming a new file onto settings would replace the link with a plain file and
             // leave synced/kw behind with old contents.
             EXPECT_TRUE(fs::is_symlink(d / "settings"));
             // The file laid out had 30 levels and 4 options, 34 keys, so 104 shows that the save
             // arrived here. It is read before nextStart, so that what is seen is the work of the
             // run under test.
             EXPECT_EQ(parseStoreText(slurpFile(d / "synced" / "kw")).values.size(), 104u);
             EXPECT_EQ(clearedLevels(nextStart(d)), 30);
         }},
        {"a screenshot on a full disk fails", [](const fs::path&) {},
         [](const fs::path&) {
             return std::vector<std::string>{KW_GAME_BINARY, "--headless", "--frames", "3",
                                             "--screenshot", "1:/dev/full"};
         },
         "", "",
         [](const fs::path&, const childResult& r) {
             EXPECT_NE(r.status, 0) << r.err;
             EXPECT_EQ(linesWith(r.err, "/dev/full: No space left on device"), 1) << r.err;
         }},
        {"sprite export on a full disk fails",
         [](const fs::path& d) {
             fs::create_directories(d / "sheets");
             // Every sheet is a link to a device where each write fails for want of space.
             childOptions o;
             // A real export into list comes first to learn the sheet names, so the links match
             // the current set without a copy of it kept here.
             o.workDir = d / "list";
             const childResult whole =
                 runChild({KW_GAME_BINARY, "--export-sprites", (d / "list").string()}, o);
             // ASSERT leaves just this lambda; the run that follows still takes place.
             ASSERT_EQ(whole.status, 0) << whole.err;
             for (const auto& sheet : fs::directory_iterator(d / "list"))
                 if (sheet.path().extension() == ".png")
                     fs::create_symlink("/dev/full", d / "sheets" / sheet.path().filename());
         },
         [](const fs::path& d) {
             return std::vector<std::string>{KW_GAME_BINARY, "--export-sprites", (d / "sheets").string()};
         },
         "", "",
         [](const fs::path&, const childResult& r) {
             EXPECT_NE(r.status, 0) << r.err;
             EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
             // One line is expected although the link of each sheet would fail in its turn.
             EXPECT_EQ(linesWith(r.err, "No space left on device"), 1) << r.err;
         }},
        {"a failing save says so once, not once a save",
         [](const fs::path& d) {
             writeBytes(d / "settings", clearedLines(1, 2));  // no options: the first start saves too
             // A folder with something in it can be neither opened for writing nor removed by a
             // plain unlink or rmdir. Unlike file modes, this stops root as well.
             fs::create_directories(d / "settings.tmp" / "in the way");
         },
         [](const fs::path& d) { return playOn(d); }, tenTrips(), "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             // The first start and the ten trips make at least eleven failed saves for this one
             // line, and the exit status of 0 shows that they do not end the game.
             EXPECT_EQ(linesWith(r.err, "cannot save " + (d / "settings").string()), 1) << r.err;
         }},
        {"a store bigger than 4 MiB is read whole and its progress kept",
         [](const fs::path& d) {
             std::string text;
             // 6000 lines of 901 bytes make 5406000, more than the 4194304 of 4 MiB, so the good
             // lines lie wholly beyond that mark and a reader that stopped there would find none
             // of them.
             for (int i = 0; i < 6000; ++i) text += std::string(900, 'q') + "\n";
             writeBytes(d / "settings", text + options + clearedLines(1, 20));
         },
         [](const fs::path& d) { return playOn(d); }, "5 nav submit\n", "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             // The run's own dump shows what was read, the second start what was left on disk. v
             // is a copy because operator[] needs a map that can change.
             for (dumpValues v : {dumpedStore(r.out), nextStart(d)}) {
                 EXPECT_EQ(v["chapter"], 1);
                 EXPECT_EQ(v["gfx_style"], 0);
                 EXPECT_EQ(v["music_vol"], 70);
                 EXPECT_EQ(clearedLevels(v), 20);
             }
         }},
        {"a store beyond the size limit is kept aside untouched, never as the backup",
         [](const fs::path& d) {
             writeBytes(d / "settings", options);
             // resize_file pads with zero bytes, so the file keeps the options at its start and
             // ends one byte over the limit.
             fs::resize_file(d / "settings", maxStoreFileBytes + 1);
         },
         [](const fs::path& d) { return playOn(d); }, toLevelSelect, "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             EXPECT_EQ(linesWith(r.err, "larger than"), 2)
                 << r.err;  // which file was used; where the big one went
             std::error_code ec;
             // With ec a missing file does not throw: file_size then gives the largest uintmax_t,
             // which fails this check and the one on settings.bak below, so both files must exist.
             EXPECT_EQ(fs::file_size(d / "settings.damaged", ec), maxStoreFileBytes + 1);
             EXPECT_EQ(slurpFile(d / "settings.damaged").substr(0, options.size()), options);
             EXPECT_LT(fs::file_size(d / "settings.bak", ec), maxStoreFileBytes)
                 << "the big file became the backup";
         }},
        {"a damaged first line with progress after it is no first start",
         [](const fs::path& d) {
             // The control bytes spoil just the chapter line. That key, and gfx_style, which is
             // not in this file, are left out of the checks.
             writeBytes(d / "settings", "chapter=1\x01\x02\nfx_vol=40\nmusic_vol=70\n" + clearedLines(1, 20));
         },
         [](const fs::path& d) { return playOn(d); }, "5 nav submit\n", "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             for (dumpValues v : {dumpedStore(r.out), nextStart(d)}) {
                 EXPECT_EQ(v["fx_vol"], 40);
                 EXPECT_EQ(v["music_vol"], 70);
                 EXPECT_EQ(clearedLevels(v), 20);
             }
         }},
        {"a byte-order mark before the first line is skipped",
         [](const fs::path& d) {
             writeBytes(d / "settings", "\xEF\xBB\xBF" + options + clearedLines(1, 20));
         },
         [](const fs::path& d) { return playOn(d); }, "5 nav submit\n", "",
         [](const fs::path& d, const childResult& r) {
             expectExitedWith(r, 0);
             // Silence means that the mark was not taken for damage. chapter, checked below, is
             // the key on the line the mark is joined to.
             EXPECT_EQ(r.err, "");
             for (dumpValues v : {dumpedStore(r.out), nextStart(d)}) {
                 EXPECT_EQ(v["chapter"], 1);
                 EXPECT_EQ(v["fx_vol"], 40);
                 EXPECT_EQ(v["gfx_style"], 0);
                 EXPECT_EQ(clearedLevels(v), 20);
             }
         }},
    };
}

}  // namespace

TEST(storeFaultTable, eachWayToLoseOrMisuseAStoreIsClosed) {
    for (const faultRow& row : faultRows()) {
        SCOPED_TRACE(row.name);
        // A new folder for each row keeps the files of one fault from reaching the next. It has to
        // outlive check, which may start the game on it again.
        scratchFolder dir("storefault");
        row.check(dir.path(), runRow(row, dir.path()));
    }
}
