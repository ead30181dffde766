/*
 * Starts the game as a child process and judges it by its exit status, its two output streams and
 * the PNG files it leaves in the test's folder. Scripts fed through stdin give input at numbered
 * frames, and each dump comes back as one line of JSON on stdout, so the tests count lines and
 * search them for fragments. A run with --dump adds a line at exit, which the counts include.
 * Where a run should succeed, its status is checked before its output, with stderr printed on
 * failure.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/headlessBinary.h"

using namespace std::string_literals;
namespace fs = std::filesystem;
using namespace kw::harnessRun;

TEST_F(headlessBinary, screenshotsHaveTheFramebufferSizeOfTheAspect) {
    auto r = run("--headless --frames 10 --screenshot 5:out.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize("out.png"), (std::pair{288, 144}));
    // The width follows from the height of 144: 1.5 * 144 = 216. The runs share one folder, so
    // each picture gets its own name; a reused name could let a leftover file pass for a new one.
    r = run("--headless --frames 10 --aspect 1.5 --screenshot 5:narrow.png --screenshot 9:last.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize("narrow.png"), (std::pair{216, 144}));
    EXPECT_EQ(pngSize("last.png"), (std::pair{216, 144}));
    // Never narrower than the 13 columns of a level: a narrower screen letterboxes the picture.
    r = run("--headless --frames 10 --aspect 0.25 --screenshot 5:tall.png");
    ASSERT_EQ(r.status, 0) << r.err;
    // 0.25 * 144 would be 36; the floor is 13 columns of 16 pixels, 208.
    EXPECT_EQ(pngSize("tall.png"), (std::pair{208, 144}));
}

TEST_F(headlessBinary, scriptDumpsALinePerDumpAndOneAtExit) {
    // Level 1: Kesta at (7, 2) on a ledge that runs to column 10. The tutorial comes up once her
    // entrance is over; closed, a tap sends her two cells right, and fire held from frame 290
    // rewinds those two steps, one at once at half a second and the next 0.46 s later.
    const auto r =
        run("--headless --frames 420 --level 1 --script - --dump -",
            "# stdin script\n2 dump\n170 nav submit\n180 tap 9 2\n280 dump\n290 key fire down\n330 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = lines(r.out);
    // Three scripted dumps, at frames 2, 280 and 330, plus the one at exit. Another count must
    // stop the test, because the indexes 0 to 3 are read below.
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    auto has = [&](std::size_t dump, const std::string& fragment) {
        EXPECT_NE(dumps[dump].find(fragment), std::string::npos) << fragment << " not in " << dumps[dump];
    };
    // Name and position form one fragment, so the x found is Kesta's and not that of another
    // object in the line. The comma after y keeps 2 from matching 20.
    auto kestaAt = [](int x) {
        return "\"players\":[{\"name\":\"Kesta\",\"active\":true,\"x\":" + std::to_string(x) + ",\"y\":2,";
    };
    EXPECT_TRUE(
        dumps[0].starts_with("{\"frame\":2,\"screen\":\"none\",\"selected\":\"\",\"gameState\":\"tidying\","))
        << dumps[0];
    for (const char* field :
         {"\"level\":1,", "\"graphicStyle\":\"amiga\",", "\"monsterCount\":1,", "\"timeScale\":1,",
          "\"grid\":[\"##################\",\"##################\",\"######.....#######\","})
        has(0, field);
    has(0, kestaAt(7));
    EXPECT_TRUE(dumps[1].starts_with("{\"frame\":280,")) << dumps[1];
    has(1, kestaAt(9));
    has(1, "\"rewinding\":false,\"rewindAvailable\":true,\"rewindIndex\":3,");
    EXPECT_TRUE(dumps[2].starts_with("{\"frame\":330,")) << dumps[2];
    // At 60 frames a second the first rewind falls near frame 320 and the second near 348, so
    // frame 330 sees just one step undone: x from 9 to 8, the index from 3 to 2.
    has(2, kestaAt(8));
    has(2, "\"rewinding\":true,\"rewindAvailable\":true,\"rewindIndex\":2,");
    EXPECT_TRUE(dumps[3].starts_with("{\"frame\":420,")) << dumps[3];
    has(3, kestaAt(7));
    has(3, "\"rewinding\":false,\"rewindAvailable\":false,");
    // The fragment spans the whole store object, so a further key in it, or another order, fails
    // the test too.
    has(3, "\"store\":{\"chapter\":0,\"fx_vol\":100,\"gfx_style\":1,\"level_number\":1,\"music_vol\":100}}");
}

// A store without "chapter" is a first start, which writes the default options over a --set of
// them: said, not silently lost.
TEST_F(headlessBinary, optionsSetOnAFirstStartAreLostLoudly) {
    const struct {
        const char* args;
        const char* look;
        // The text must name each lost option, so the first case sets two. Setting chapter makes
        // the second case no first start, and the third sets nothing that the defaults overwrite.
        const char* warning;  // "": none
    } cases[] = {
        {"--set gfx_style=0 --set fx_vol=20", "amiga",
         "--set gfx_style, fx_vol: a store without \"chapter\""},
        {"--set chapter=0 --set gfx_style=0", "c64", ""},
        {"--set seen_tutorial=1", "amiga", ""},
    };
    for (const auto& c : cases) {
        const auto r = run("--headless --level 1 --frames 5 --dump - "s + c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"graphicStyle\":\""s + c.look + "\""), std::string::npos)
            << c.args << ": " << r.out;
        if (*c.warning)
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << c.args << ": " << r.err;
        else
            EXPECT_EQ(r.err, "") << c.args;
    }
}

TEST_F(headlessBinary, quitEndsTheRunEarly) {
    const auto r = run("--headless --frames 100 --script - --dump -", "7 quit\n50 dump\n");
    // The dump asked for at frame 50 is never reached; the single line is the exit dump, stamped
    // with the frame of the quit.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 1u) << r.out;
    EXPECT_TRUE(r.out.starts_with("{\"frame\":7,")) << r.out;
}

TEST_F(headlessBinary, problemsExitWithTwoAndOneLine) {
    const struct {
        std::string args, input, message;
    } cases[] = {
        {"--headless --script missing.txt", "", "cannot read script missing.txt"},
        {"--headless --script -", "0 dump\n1 fly\n", "stdin:2: unknown command 'fly'"},
        {"--headless --frames x", "", "--frames wants a whole number"},
        {"--headless --screenshot 0:no/such/dir/a.png", "", "cannot write screenshot no/such/dir/a.png"},
        {"--headless --resources no_such_folder", "", "no_such_folder"},
        {"--headless --level 101", "", "from 1 to 100"},
        {"--nope", "", "unknown option '--nope'"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args, c.input);
        // These checks don't stop the loop, so one wrong case still lets the others report.
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << c.args << " -> " << r.err;
    }
}

TEST_F(headlessBinary, helpListsTheHarness) {
    const auto r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--screenshot FRAME:FILE.png"), std::string::npos) << r.out;
}
