/*
 * Checks that recorded input can stand in for the original input, at three levels. Single events
 * go through scriptLine, the script parser and an inputSystem and must come out equal. An
 * inputRecorder attached to an inputSystem must write an exact script. Last, the game binary runs
 * as a child process, once recording and once replaying, and the files it leaves behind are
 * compared.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "faults/childProcess.h"
#include "harness/harnessScript.h"
#include "harness/inputRecorder.h"
#include "platform/input/inputSystem.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Values are compared exactly, without a tolerance, so a recorded line must carry enough digits to
// restore the same float, as for 1.0f / 3.
bool sameEvent(const inputEvent& a, const inputEvent& b) {
    return a.kind == b.kind && a.code == b.code && a.device == b.device && a.value == b.value &&
           a.repeat == b.repeat && a.text == b.text;
}

inputEvent pasted(std::string text) {
    inputEvent e{inputEventKind::textPasted};
    e.text = std::move(text);
    return e;
}

}  // namespace

TEST(inputRecorder, everyRecordedEventReadsBackAsItself) {
    const inputEvent events[] = {
        {inputEventKind::keyDown, int(keyCode::escape)},
        {inputEventKind::keyDown, int(keyCode::left), 0, {}, true},
        {inputEventKind::keyUp, int(keyCode::p)},
        {inputEventKind::padDown, int(padButton::dpadRight), 3},
        {inputEventKind::padUp, int(padButton::a), 0},
        {inputEventKind::padAxis, int(padAxis::leftY), 1, {-0.123456789f, 0}},
        {inputEventKind::padRemoved, 0, 2},
        {inputEventKind::pointerDown, 0, mousePointerId, {0.1f, 143.99f}},
        {inputEventKind::pointerMove, 0, 7, {-1e6f, 1e6f}},
        {inputEventKind::pointerUp, 0, 7, {1.0f / 3, 2.5f}},
        {inputEventKind::gameDown, int(gameButton::fire)},
        {inputEventKind::gameUp, int(gameButton::pause)},
        {inputEventKind::scriptedMove, 0, 0, {-1, 0.7f}},
        {inputEventKind::navigate, int(uiCommand::back)},
        {inputEventKind::releaseAll},
        pasted("AB12-CD34"),
        // Whatever a clipboard holds: spaces, line ends, the script's own '%' and '#', UTF-8.
        pasted(" two words\r\n%41 #1\t\xc3\xa9\x7f"),
    };
    inputSystem input;
    for (const inputEvent& e : events) {
        const std::string line = scriptLine(12, e);
        // Frame 12 is arbitrary; it only has to come back unchanged. Each event must fit on one
        // script line, even pasted text that contains line ends.
        const auto commands = parseHarnessScript(line, "rec");
        ASSERT_EQ(commands.size(), 1u) << line;
        EXPECT_EQ(commands[0].frame, 12) << line;

        // Through a script player's own path: what it queues must be what was recorded.
        std::vector<inputEvent> seen;
        // The observer holds seen by reference, and seen is new in each pass, so it must be set
        // again before anything is queued.
        input.setObserver([&](long, const inputEvent& queued) { seen.push_back(queued); });
        const scriptCommand& c = commands[0];
        // Raw device events come back ready to queue. Key, move and nav commands go through the
        // input system's own calls instead, and those must queue the very event that was recorded.
        switch (c.op) {
            case scriptOp::event:
                input.queue(c.event);
                break;
            case scriptOp::key:
                c.down ? input.gameButtonDown(c.button) : input.gameButtonUp(c.button);
                break;
            case scriptOp::move:
                input.setScriptedMove(c.value);
                break;
            case scriptOp::nav:
                input.navigate(c.nav);
                break;
            default:
                FAIL() << line;
        }
        ASSERT_EQ(seen.size(), 1u) << line;
        EXPECT_TRUE(sameEvent(seen[0], e)) << line;
        // Empties the queue so that the next pass starts without this event; the observer has
        // already seen it, since it is told when an event is queued.
        input.flush();
    }
}

TEST(inputRecorder, stampsEachEventWithTheStepItReaches) {
    inputSystem input;
    std::ostringstream out;
    {
        // A line break in the header text starts a second comment line; without its own '#',
        // "second" would be read as a command.
        inputRecorder recorder(input, out, "replay: here\nsecond");
        input.keyDown(keyCode::space);
        input.flush();
        // The stamp is the number of flushes so far: space goes down before the first flush, at
        // step 0, and comes up after two, at step 2. The third flush makes the closing quit land
        // on 3.
        input.flush();
        input.keyUp(keyCode::space);
        input.pointerDown(4, {2e7f, 5});  // held at the input system's bound, as it was seen
        input.flush();
        EXPECT_TRUE(recorder.finish());
        input.keyDown(keyCode::z);  // after the end: not recorded
    }
    // Read after the recorder is gone: the single quit shows that neither the late key nor the
    // recorder's destruction added a line. The held coordinate is written as 1000000, not in
    // exponent form.
    EXPECT_EQ(out.str(),
              "# replay: here\n# second\n0 rawkey space down\n2 rawkey space up\n2 pointer 4 down 1000000 "
              "5\n3 quit\n");
}

namespace {

// The process id in the folder name keeps test processes running side by side apart. SetUp clears
// the folder first, in case an earlier run left one with the same id.
struct recordedRun : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("kw_record_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game from inside the test's folder, so relative file names in args land there.
    // Returns the exit status, or -1 if the command did not exit normally. Each call overwrites
    // stdout.txt and stderr.txt, so read them before the next run.
    int run(const std::string& args) {
        const std::string cmd =
            "cd '" + dir.string() + "' && '" KW_GAME_BINARY "' " + args + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string read(const std::string& name) { return faults::slurpFile(dir / name); }
};

}  // namespace

// A session of every kind of input, a solution played by --play on top, replayed from its
// recording alone: the same last dump and the same last picture, to the byte.
TEST_F(recordedRun, replaysToTheSameDumpAndPicture) {
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the game opens it.
    std::ofstream(dir / "session.txt")
        << "0 rawkey enter down\n1 rawkey enter up\n"
           "5 pad 0 dpadDown down\n6 pad 0 dpadDown up\n"
           "7 axis 0 leftX 0.75\n9 axis 0 leftX 0\n"
           "12 pointer 3 down 100.5 60\n13 pointer 3 move 120 61\n14 pointer 3 up 120 61\n"
           "15 tap 8 2\n18 press 40 70\n19 release\n"
           "20 unplug 0\n21 releaseall\n"
           "30 rawkey right down\n31 rawkey right repeat\n40 rawkey right up\n";
    // Frames count from 0, so 899 is the last of the 900 and the picture shows the same moment as
    // the final dump.
    ASSERT_EQ(
        run("--headless --seed 7 --level 1 --play LRRRLLL --script session.txt --record rec.txt --frames 900 "
            "--dump first.json --screenshot 899:first.png"),
        0)
        << read("stderr.txt");
    // Seed and level are given again, but not --play, --frames or the session script: the moves
    // and the closing quit must come from the recording.
    ASSERT_EQ(
        run("--headless --seed 7 --level 1 --script rec.txt --dump replay.json --screenshot 899:replay.png"),
        0)
        << read("stderr.txt");
    // Proves that the solution really won the level, so the comparison below is not between two
    // runs in which nothing happened.
    EXPECT_NE(read("first.json").find("\"levelComplete\":true"), std::string::npos) << read("first.json");
    EXPECT_EQ(read("replay.json"), read("first.json"));
    // Two empty pictures would also compare equal, so the first must have content.
    EXPECT_FALSE(read("first.png").empty());
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing the binary pictures
    // into the test log.
    EXPECT_TRUE(read("replay.png") == read("first.png"));
    EXPECT_NE(read("rec.txt").find("nav submit"), std::string::npos)
        << "the tutorial closes through the input";
}

// The folder is never created in the fresh test directory, so opening the recording fails. The
// game must exit with status 2 and name the path as it was typed.
TEST_F(recordedRun, anUnwritableRecordingIsRefused) {
    EXPECT_EQ(run("--headless --frames 2 --record no/such/folder/rec.txt"), 2);
    EXPECT_NE(read("stderr.txt").find("cannot write recording no/such/folder/rec.txt"), std::string::npos);
}
