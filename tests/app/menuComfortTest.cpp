// What a player sees of the selection, the pause menu and the tap marker, through the harness.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/headlessBinary.h"

using namespace kw::harnessRun;

namespace {

// The raw value of the first `"key":` in a dump line: a quoted string with its quotes, or a
// number or literal.
std::string field(const std::string& dump, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + key + "\":(\"[^\"]*\"|[^,}]*)"))) return "<missing>";
    return m[1];
}

double number(const std::string& dump, const std::string& key) { return std::stod(field(dump, key)); }

// Level 1 in the 16-bit look: Kesta stands at (7, 2); her tutorial is up from frame 160 or so.
constexpr const char* levelOne = "--headless --level 1 --script - --dump -";

// The tutorial closed at frame 170, then the pause menu opened at frame 200.
constexpr const char* pausedAt200 = "170 nav submit\n200 key pause down\n201 key pause up\n";

// Key presses of one frame each, from `frame` on, two frames apart.
std::string presses(int frame, const std::vector<std::string>& keys) {
    std::string s;
    for (const std::string& k : keys) {
        s += std::to_string(frame) + " key " + k + " down\n" + std::to_string(frame + 1) + " key " + k +
             " up\n";
        frame += 2;
    }
    return s;
}

}  // namespace

TEST_F(headlessBinary, everyDialogOpensOnItsSafeAnswer) {
    const struct {
        const char* what;
        std::string script;
        const char* selected;
        const char* pauseState;
    } cases[] = {
        {"tutorial", "165 dump\n", "\"close\"", "\"none\""},
        {"restart from the pause menu", pausedAt200 + presses(210, {"down", "down", "fire"}) + "230 dump\n",
         "\"no\"", "\"restart\""},
        {"quit from the pause menu",
         pausedAt200 + presses(210, {"down", "down", "down", "fire"}) + "230 dump\n", "\"no\"", "\"quit\""},
    };
    for (const auto& c : cases) {
        const auto r = run(std::string(levelOne) + " --frames 232", c.script);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        const auto dumps = lines(r.out);
        ASSERT_EQ(dumps.size(), 2u) << c.what;
        EXPECT_EQ(field(dumps[0], "selected"), c.selected) << c.what;
        EXPECT_EQ(field(dumps[0], "pauseState"), c.pauseState) << c.what;
        EXPECT_EQ(field(dumps[0], "timeScale"), "0") << c.what;
    }
}

TEST_F(headlessBinary, aDialogAnswersNoToEnterAndYesToATapOnYes) {
    const std::string restart = pausedAt200 + presses(210, {"down", "down", "fire"});
    // Enter on the dialog as it opens answers No: play resumes on the same level.
    auto r = run(std::string(levelOne) + " --frames 240", restart + "220 nav submit\n221 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = lines(r.out);
    EXPECT_EQ(field(dumps[0], "pauseState"), "\"none\"");
    EXPECT_EQ(field(dumps[0], "gameState"), "\"running\"");
    EXPECT_EQ(field(dumps[0], "timeScale"), "1");
    // A tap on YES (left of the centred dialog) answers Yes at once: the level is rebuilt.
    r = run(std::string(levelOne) + " --frames 240", restart + "220 press 110 84\n221 release\n222 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    dumps = lines(r.out);
    EXPECT_EQ(field(dumps[0], "pauseState"), "\"none\"");
    EXPECT_EQ(field(dumps[0], "gameState"), "\"tidying\"");
}

TEST_F(headlessBinary, thePauseMenuShowsItsTitleWhileItIsUp) {
    const auto r =
        run(std::string(levelOne) + " --frames 232",
            std::string(pausedAt200) + "199 dump\n202 dump\n" + presses(210, {"pause"}) + "212 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = lines(r.out);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(field(dumps[0], "pauseTitle"), "\"\"");
    EXPECT_EQ(field(dumps[1], "pauseTitle"), "\"PAUSED\"");
    EXPECT_EQ(field(dumps[1], "gameState"), "\"pauseMenu\"");
    EXPECT_EQ(field(dumps[2], "pauseTitle"), "\"\"");
}

TEST_F(headlessBinary, theTapMarkerFadesOnceTheWalkEndsOrAnotherInputComes) {
    // A tap two cells right: the walk takes about 44 frames, then the marker fades in 30.
    std::string script = "170 nav submit\n180 tap 9 2\n";
    for (int f = 182; f <= 262; f += 4) script += std::to_string(f) + " dump\n";
    auto r = run(std::string(levelOne) + " --frames 264", script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = lines(r.out);
    int walkEnded = -1, gone = -1;
    for (const std::string& d : dumps) {
        const int frame = static_cast<int>(number(d, "frame"));
        const bool shown = field(d, "shown") == "true";
        const bool walking = field(d, "x") != "9" || field(d, "anim") != "\"idle\"";
        if (walking && frame < 262) {
            EXPECT_TRUE(shown) << "the marker must stay during the walk: " << d;
            EXPECT_EQ(number(d, "alpha"), 1) << d;
        }
        if (!walking && walkEnded < 0) walkEnded = frame;
        if (!shown && gone < 0 && frame > 182) gone = frame;
    }
    ASSERT_GT(walkEnded, 0);
    ASSERT_GT(gone, 0);
    EXPECT_GE(gone - walkEnded, 24) << "a fade of about half a second";
    EXPECT_LE(gone - walkEnded, 36);

    // A tap on Kesta herself sends no walk: the marker fades at once.
    r = run(std::string(levelOne) + " --frames 240",
            "170 nav submit\n180 tap 7 2\n186 dump\n198 dump\n216 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    dumps = lines(r.out);
    EXPECT_LT(number(dumps[0], "alpha"), 1);
    EXPECT_NEAR(number(dumps[1], "alpha"), 0.5, 0.15);
    EXPECT_EQ(field(dumps[2], "shown"), "false");

    // Fire pressed during the walk fades it too, without waiting for the walk to end.
    r = run(std::string(levelOne) + " --frames 240",
            "170 nav submit\n180 tap 9 2\n190 key fire down\n191 key fire up\n"
            "200 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    dumps = lines(r.out);
    EXPECT_NE(field(dumps[0], "anim"), "\"idle\"");
    EXPECT_LT(number(dumps[0], "alpha"), 0.8);
}

TEST_F(headlessBinary, quitOnTheMainScreenAsksFirstWithNoSelected) {
    const struct {
        const char* what;
        const char* script;
        const char* selected;
        const char* dialog;
        const char* quitRequested;
    } cases[] = {
        {"Escape asks", "10 nav back\n11 dump\n", "\"quitNo\"", "\"QUIT?\"", "false"},
        {"the QUIT button asks", "10 nav down\n11 nav down\n12 nav down\n13 dump\n14 nav submit\n15 dump\n",
         "\"quitNo\"", "\"QUIT?\"", "false"},
        {"Enter on the question answers No and gives the selection back",
         "10 nav back\n11 nav submit\n12 dump\n", "\"buttonPlayGame\"", "\"\"", "false"},
        {"Escape on the question answers No", "10 nav back\n11 nav back\n12 dump\n", "\"buttonPlayGame\"",
         "\"\"", "false"},
        // YES ends the run at once: its only dump is the one at exit, long before frame 20.
        {"YES ends the program", "10 nav back\n11 nav left\n12 nav submit\n", "\"quitYes\"", "\"QUIT?\"",
         "true"},
        {"a tap on YES does too", "10 nav back\n12 press 114 84\n13 release\n", "\"quitYes\"", "\"QUIT?\"",
         "true"},
    };
    for (const auto& c : cases) {
        const auto r = run("--headless --frames 20 --script - --dump -", c.script);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        const auto dumps = lines(r.out);
        const bool quits = std::string(c.quitRequested) == "true";
        ASSERT_GE(dumps.size(), quits ? 1u : 2u) << c.what;
        const std::string& d = quits ? dumps.back() : dumps[dumps.size() - 2];
        if (quits) {
            EXPECT_EQ(dumps.size(), 1u) << c.what;
            EXPECT_LT(std::stoi(field(d, "frame")), 20) << c.what;
        }
        EXPECT_EQ(field(d, "screen"), "\"main\"") << c.what;
        EXPECT_EQ(field(d, "selected"), c.selected) << c.what;
        EXPECT_EQ(field(d, "dialog"), c.dialog) << c.what;
        EXPECT_EQ(field(d, "quitRequested"), c.quitRequested) << c.what;
    }
    // The QUIT button is the main screen's last one.
    const auto r =
        run("--headless --frames 20 --script - --dump -", "10 nav down\n11 nav down\n12 nav down\n13 dump\n");
    EXPECT_EQ(field(lines(r.out)[0], "selected"), "\"buttonQuit\"");
}

TEST_F(headlessBinary, thePauseMenuReachesTheHintIconAndItsOptions) {
    const struct {
        const char* what;
        std::string script;
        const char* screen;
        const char* selected;
        const char* hint;
    } cases[] = {
        // Rewind, restart, quit, then the hint icon, last on the panel: fire gives a hint.
        {"hint icon", pausedAt200 + presses(210, {"down", "down", "down", "down", "fire"}) + "230 dump\n",
         "\"none\"", "\"\"", "\"L\""},
        // One more step reaches OPTIONS, beside the title; fire opens them on the next frame.
        {"options",
         pausedAt200 + presses(210, {"down", "down", "down", "down", "down", "fire"}) + "230 dump\n",
         "\"options\"", "\"buttonOptionsBack\"", "\"none\""},
        // A tap on the OPTIONS box: right of the title in the bottom row.
        {"options tapped", std::string(pausedAt200) + "210 press 180 136\n211 release\n230 dump\n",
         "\"options\"", "\"buttonOptionsBack\"", "\"none\""},
        // Escape on the options returns to the menu, as paused as before; so does the pause key.
        {"back", std::string(pausedAt200) + "210 press 180 136\n211 release\n220 nav back\n230 dump\n",
         "\"none\"", "\"\"", "\"none\""},
        {"pause key",
         std::string(pausedAt200) + "210 press 180 136\n211 release\n" + presses(220, {"pause"}) +
             "230 dump\n",
         "\"none\"", "\"\"", "\"none\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = run(std::string(levelOne) + " --frames 232", c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto dumps = lines(r.out);
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(field(dumps[0], "screen"), c.screen);
        EXPECT_EQ(field(dumps[0], "selected"), c.selected);
        EXPECT_EQ(field(dumps[0], "hint"), c.hint);
        EXPECT_EQ(field(dumps[0], "pauseState"), "\"menu\"");
        EXPECT_EQ(field(dumps[0], "timeScale"), "0");
    }
}

TEST_F(headlessBinary, playTakesNoInputWhileTheOptionsShowOverIt) {
    // Over the paused level fire clicks the options' buttons and the move keys walk the options,
    // not Kesta nor the pause selection.
    const std::string script = std::string(pausedAt200) + "210 press 180 136\n211 release\n" +
                               presses(220, {"fire", "left", "up", "down"}) + "240 dump\n";
    const auto r = run(std::string(levelOne) + " --frames 242", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = lines(r.out);
    EXPECT_EQ(field(dumps[0], "gameState"), "\"pauseMenu\"");
    EXPECT_EQ(field(dumps[0], "screen"), "\"options\"");
    EXPECT_EQ(field(dumps[0], "x"), "7");
}
