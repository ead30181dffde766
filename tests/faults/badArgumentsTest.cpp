// Every bad command line and bad script, through the real binary: exit status 2 and exactly one
// stderr line that names the problem. Cases that run the game for a moment end with --frames 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faults/childProcess.h"

using namespace kw::faults;
namespace fs = std::filesystem;

namespace {

// Runs the game binary on tables of bad input and checks how it turns them down. A row holds the
// arguments, the text fed to standard input and a piece of the expected message. The tests build
// their rows, prepare a scratch folder with what the rows refer to, and hand both to one checker,
// which starts a child per row through runChild and looks at its exit status and stderr. Relative
// names in the arguments resolve inside the scratch folder, since that is the child's working
// folder, so files a row needs must exist before the checker is called.
struct badCase {
    std::vector<std::string> args;  // after the program name
    std::string input;              // standard input (for --script -)
    std::string names;              // the message must contain this
};

// Uses EXPECT checks, so one failing row does not hide the rows after it. The rows run one after
// another in the same folder, and startChild rewrites stdin.txt there for each of them.
void expectRefused(const scratchFolder& dir, const std::vector<badCase>& cases, bool asNobody = false) {
    for (const auto& c : cases) {
        // startChild enters the scratch folder before execve, which does not search PATH, so a
        // relative path in KW_GAME_BINARY would be looked up there.
        std::vector<std::string> args{KW_GAME_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Brackets keep an empty argument visible: the row whose argument is "" is reported as [].
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "] ";
        childOptions o;
        o.workDir = dir.path();
        o.input = c.input;
        o.asNobody = asNobody;
        o.timeoutSeconds = 30;
        const childResult r = runChild(args, o);
        // A child ended by a signal, also at the timeout, has status -1, and one that could not be
        // started exits with 125 or 127, so neither passes for a refusal.
        EXPECT_EQ(r.status, 2) << shown << "-> signal " << r.signal << ": " << r.err;
        // textLines does not count the end after a final newline: one finished line gives 1,
        // silence gives 0 and a message with a line break inside gives 2.
        EXPECT_EQ(textLines(r.err).size(), 1u) << shown << "-> " << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << shown << "-> " << r.err;
        EXPECT_TRUE(r.err.starts_with("kestawenna: ")) << shown << "-> " << r.err;
    }
}

}  // namespace

TEST(badArguments, commandLinesAreRefusedWithOneLine) {
    scratchFolder dir("badargs");
    fs::create_directories(dir / "folder");
    // Some values sit just past a limit: 2147483648 is one more than a 32-bit signed int holds,
    // and screenshot frame 7 lies beyond a run of 5 frames.
    const std::vector<badCase> cases = {
        {{"--nope"}, "", "'--nope'"},
        {{"-x"}, "", "'-x'"},
        {{"stray"}, "", "'stray'"},
        {{""}, "", "''"},
        {{"--headless", "--frames"}, "", "--frames"},
        {{"--headless", "--frames", "9999999999999"}, "", "9999999999999"},
        {{"--headless", "--frames", "1e3"}, "", "1e3"},
        {{"--headless", "--seed", "-1"}, "", "--seed"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "", "--seed given twice"},
        {{"--headless", "--aspect", "inf"}, "", "--aspect"},
        {{"--headless", "--aspect", "9"}, "", "--aspect"},
        {{"--headless", "--set", "music_vol"}, "", "--set"},
        {{"--headless", "--set", "music vol=3"}, "", "--set"},
        {{"--headless", "--set", "music_vol=2147483648"}, "", "--set"},
        {{"--headless", "--level", "-3"}, "", "--level"},
        {{"--headless", "--level", "12abc"}, "", "12abc"},
        {{"--headless", "--play", "lrud"}, "", "--play"},
        {{"--headless", "--screenshot", ":a.png"}, "", "--screenshot"},
        {{"--headless", "--frames", "5", "--screenshot", "7:a.png"}, "", "past the last frame"},
        {{"--script", "s.txt"}, "", "--script needs --headless"},
        {{"--headless", "--verbose"}, "", "--verbose"},
        {{"--export-sprites", "out", "--render-audio", "list"}, "", "cannot be combined"},
        {{"--headless", "--resources", "no_such_folder"}, "", "no_such_folder"},
        {{"--headless", "--dump", "no/such/folder/d.json"}, "", "no/such/folder/d.json"},
        {{"--headless", "--dump", "folder"}, "", "folder"},
        {{"--headless", "--frames", "2", "--screenshot", "1:no/such/folder/a.png"},
         "",
         "no/such/folder/a.png"},
        // A dump that opens but cannot be written must not end as a success with nothing in it.
        {{"--headless", "--frames", "2", "--dump", "/dev/full"}, "", "/dev/full"},
        // An argument with a line break in it must not break the message into two lines.
        {{"--headless", "--level", "1\n2"}, "", "--level"},
        {{"--bad\noption"}, "", "unknown option"},
    };
    expectRefused(dir, cases);
}

TEST(badArguments, scriptsAreRefusedWithTheirLine) {
    scratchFolder dir("badscripts");
    fs::create_directories(dir / "folder");
    const std::vector<std::string> script{"--headless", "--frames", "2", "--script", "-"};
    // Takes std::string, not a C string, so the row with a NUL byte reaches the child whole; that
    // row gives its length of 8 for the same reason.
    auto withScript = [&](std::string text, std::string names) {
        return badCase{script, std::move(text), std::move(names)};
    };
    const std::vector<badCase> cases = {
        withScript("0 dump\n1 fly\n", "stdin:2: unknown command 'fly'"),
        withScript("x dump\n", "stdin:1:"),
        withScript("-1 dump\n", "stdin:1:"),
        withScript("2147483648 dump\n", "stdin:1:"),
        withScript("5\n", "stdin:1:"),
        withScript("0 key jump down\n", "'key' wants"),
        withScript("0 key left\n", "'key' wants"),
        withScript("0 key left pressed\n", "'key' wants"),
        withScript("0 move 1.5 0\n", "'move' wants"),
        withScript("0 move nan 0\n", "'move' wants"),
        withScript("0 move 1\n", "'move' wants"),
        withScript("0 tap 1.5 2\n", "'tap' wants"),
        withScript("0 tap 99999999999 2\n", "'tap' wants"),
        withScript("0 press a b\n", "'press' wants"),
        withScript("0 press inf 3\n", "'press' wants"),
        withScript("0 release now\n", "'release' wants"),
        withScript("0 nav sideways\n", "'nav' wants"),
        withScript("0 dump all\n", "'dump' wants"),
        withScript("0 quit 1\n", "'quit' wants"),
        withScript("# ok\n\n0 dump\n\n\n0 \x01\x02\xff\n", "stdin:6:"),
        withScript(std::string("0 du\0mp\n", 8), "stdin:1:"),
        {{"--headless", "--script", "missing.txt"}, "", "cannot read script missing.txt"},
        // A folder is not a script: refused like a missing file, not a crash.
        {{"--headless", "--frames", "2", "--script", "folder"}, "", "folder"},
    };
    expectRefused(dir, cases);
}

TEST(badArguments, unreadableScriptIsRefused) {
    scratchFolder dir("unreadable");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before its mode changes.
    std::ofstream(dir / "secret.txt") << "0 dump\n";
    fs::permissions(dir / "secret.txt", fs::perms::none);
    // Root reads files whatever their mode, so the child gives up root first. For an ordinary user
    // nothing is dropped, and the empty mode keeps out even the owner.
    expectRefused(dir, {{{"--headless", "--script", "secret.txt"}, "", "cannot read script secret.txt"}},
                  true);
}
