#include <gtest/gtest.h>

#include <cctype>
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

namespace {

std::string builtCode(int theme, int par) {
    std::string text;
    for (const std::string& row : builtLevel) text += row + "\n";
    return kw::levels::encodeShareCode({kw::levels::parseLevelText(text), theme, par});
}

}  // namespace

// Pasted into the editor, a code becomes the board in its theme (typed in lower case with a
// space, as a player might); a mistyped one is refused with the decoder's word and leaves it be.
TEST_F(headlessBinary, aPastedCodeBecomesTheBoardAndAMistypedOneLeavesItAlone) {
    std::string code = builtCode(2, 10);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string typo = builtCode(4, 0);
    typo[20] = typo[20] == '7' ? '8' : '7';
    editorScript s;
    s.key("right");
    s.key("enter");
    s.wait(10);
    s.at("paste " + code.substr(0, 30) + "%20" + code.substr(30));
    s.at("dump");
    s.at("paste " + typo);
    s.at("dump");
    const auto r = run("--headless --my-levels '" + (dir / "levels").string() + "' --frames " +
                           std::to_string(s.frame + 2) + " --script - --dump -",
                       s.text);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = lines(r.out);
    ASSERT_GE(dumps.size(), 2u) << r.out;
    for (const std::string& dump : {dumps[0], dumps[1]}) {
        expectIn(dump, "\"screen\":\"editor\"");
        expectIn(dump, boardJson(builtLevel));
        expectIn(dump, "\"theme\":2,");
        expectIn(dump, "\"par\":0,");  // the editor marks only what it proved itself
    }
    expectIn(dumps[0], "\"message\":\"CODE PASTED\"");
    expectIn(dumps[1], "\"message\":\"THAT CODE HAS A TYPING MISTAKE\"");
}

// Won from its code, a level asks once, back in the list, whether to keep it: NO comes first and
// leaves the list as it was; YES saves it, theme and par, as the first free "LEVEL N".
TEST_F(headlessBinary, aLevelWonFromItsCodeIsOfferedToTheListOnce) {
    const std::string shelf = (dir / "levels").string();
    auto session = [&](const editorScript& script) {
        const auto r =
            run("--headless --my-levels '" + shelf + "' --frames " + std::to_string(script.frame + 2) +
                    " --code " + builtCode(1, 10) + " --play DDRRRRRRRR --script - --dump -",
                script.text);
        EXPECT_EQ(r.status, 0) << r.err;
        return lines(r.out);
    };
    editorScript no;
    no.frame = 800;  // the level is won and the list is up by then
    no.at("dump");
    no.at("nav submit");
    no.at("dump");
    no.at("nav back");  // to the editor, and OPEN brings the list back
    no.wait(10);
    no.tap(toolRight, toolRow(3));
    no.wait(4);
    no.at("dump");
    const auto declined = session(no);
    ASSERT_GE(declined.size(), 3u);
    expectIn(declined[0], "\"screen\":\"myLevels\"");
    expectIn(declined[0], "\"selected\":\"keepNo\"");
    for (const std::string& dump : {declined[1], declined[2]}) {
        expectIn(dump, "\"screen\":\"myLevels\"");
        expectIn(dump, "\"shelf\":[]");
        EXPECT_EQ(dump.find("\"selected\":\"keep"), std::string::npos) << dump;
    }

    editorScript yes;
    yes.frame = 800;
    yes.at("nav left");
    yes.at("nav submit");
    yes.at("dump");
    const auto kept = session(yes);
    ASSERT_GE(kept.size(), 1u);
    expectIn(kept[0], "\"shelf\":[\"LEVEL 1\"]");
    EXPECT_EQ(kept[0].find("\"selected\":\"keep"), std::string::npos) << kept[0];
    std::string why;
    const auto saved = kw::levels::parseShelfLevel(slurp(dir / "levels" / "LEVEL 1.level"), why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(kw::levels::encodeShareCode(*saved), builtCode(1, 10));
}
