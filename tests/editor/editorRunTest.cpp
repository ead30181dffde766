#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headlessBinary.h"
#include "model/shareCode.h"
#include "model/shelfLevel.h"

using namespace kw::harnessRun;

namespace {

// A script for the 288 x 144 screen of --aspect 2, one command every other frame.
class editorScript {
public:
    std::string text;
    int frame = 10;

    void at(const std::string& command) {
        text += std::to_string(frame) + " " + command + "\n";
        frame += 2;
    }
    void key(const char* name) {
        at(std::string("rawkey ") + name + " down");
        at(std::string("rawkey ") + name + " up");
    }
    void tap(int px, int py) {
        at(pointer("down", px, py));
        at(pointer("up", px, py));
    }
    void cell(int x, int y) { tap(x * 16 + 8, y * 16 + 8); }
    void palette(int kind) { tap(kind * 16 + 8, 136); }
    void drag(int y, int fromX, int toX) {
        at(pointer("down", fromX * 16 + 8, y * 16 + 8));
        for (int x = fromX + 1; x <= toX; ++x) at(pointer("move", x * 16 + 8, y * 16 + 8));
        at(pointer("up", toX * 16 + 8, y * 16 + 8));
    }
    void wait(int frames) { frame += frames; }

private:
    static std::string pointer(const char* what, int px, int py) {
        return std::string("pointer -1 ") + what + " " + std::to_string(px) + " " + std::to_string(py);
    }
};

// The tools column of a 288-pixel screen: two buttons to a row of 16 pixels, from x 177.
constexpr int toolLeft = 204, toolRight = 259;
int toolRow(int row) { return row * 16 + 8; }

const std::vector<std::string> builtLevel = {"...........", "...........", "...........", "...........",
                                             "K..........", "H##########", "H.......M..", "###########"};

std::string boardJson(const std::vector<std::string>& rows) {
    std::string s = "\"board\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) s += (i ? ",\"" : "\"") + rows[i] + "\"";
    return s + "]";
}

void expectIn(const std::string& dump, const std::string& field) {
    EXPECT_NE(dump.find(field), std::string::npos) << field << " not in " << dump;
}

}  // namespace

// Made with taps and keys, proven, saved, found again after a restart and won through its code.
TEST_F(headlessBinary, aLevelMadeInTheEditorIsProvenSavedReloadedAndWon) {
    const std::string shelf = (dir / "levels").string();
    // The script's dumps, of which there must be at least `dumps`, from a run on the shelf.
    auto playScript = [&](const editorScript& script, std::size_t dumps) {
        const auto r = run("--headless --my-levels '" + shelf + "' --frames " +
                               std::to_string(script.frame + 2) + " --script - --dump -",
                           script.text);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto out = lines(r.out);
        EXPECT_GE(out.size(), dumps) << r.out;
        return out;
    };
    editorScript make;
    make.key("right");  // PLAY to MAKE
    make.key("enter");
    make.wait(10);
    make.palette(7);
    make.cell(0, 4);
    make.palette(1);
    for (const char* k : {"up", "left", "up", "enter", "up", "enter"})
        make.key(k);  // ladders down from Kesta
    make.key("h");    // the next kind: monster
    for (const char* k :
         {"down", "right", "right", "right", "right", "right", "right", "right", "right", "enter"})
        make.key(k);
    make.palette(5);
    make.drag(5, 1, 10);
    make.drag(7, 0, 10);
    make.at("dump");
    make.tap(toolRight, toolRow(0));  // PROVE
    make.wait(120);
    make.at("dump");
    make.tap(144, 108);              // the answer's OK
    make.tap(toolLeft, toolRow(3));  // SAVE
    make.at("dump");
    const auto dumps = playScript(make, 3);
    ASSERT_GE(dumps.size(), 3u);
    expectIn(dumps[0], "\"screen\":\"editor\"");
    expectIn(dumps[0], boardJson(builtLevel));
    expectIn(dumps[0], "\"valid\":true");
    expectIn(dumps[1], "\"proof\":\"PROVEN: PAR 10\"");
    expectIn(dumps[2], "\"par\":10,\"message\":\"SAVED AS LEVEL 1\"");

    // A new start: MAKE, OPEN, then EDIT on the first row brings the proven level back.
    editorScript reopen;
    reopen.key("right");
    reopen.key("enter");
    reopen.wait(10);
    reopen.tap(toolRight, toolRow(3));  // OPEN
    reopen.wait(4);
    reopen.at("dump");
    reopen.tap(193, 31);  // EDIT on the first row
    reopen.wait(4);
    reopen.at("dump");
    const auto back = playScript(reopen, 2);
    ASSERT_GE(back.size(), 2u);
    expectIn(back[0], "\"screen\":\"myLevels\"");
    expectIn(back[0], "\"shelf\":[\"LEVEL 1\"]");
    expectIn(back[1], "\"screen\":\"editor\"");
    expectIn(back[1], boardJson(builtLevel));
    expectIn(back[1], "\"par\":10");
    expectIn(back[1], "\"name\":\"LEVEL 1\"");

    // Its code, from the saved file, plays the level to a win with its proven par.
    std::string why;
    const auto saved = kw::levels::parseShelfLevel(slurp(dir / "levels" / "LEVEL 1.level"), why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->par, 10);
    const auto won = run("--headless --frames 1500 --code " + kw::levels::encodeShareCode(*saved) +
                         " --play DDRRRRRRRR --dump -");
    ASSERT_EQ(won.status, 0) << won.err;
    expectIn(won.out, "\"levelComplete\":true");
}
