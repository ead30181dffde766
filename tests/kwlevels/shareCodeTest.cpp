/*
 * Checks that a level with its theme and par survives being turned into a short typed code, and
 * that damaged codes are refused with the right message. Real levels, edge layouts and seeded
 * random input go through encodeShareCode and decodeShareCode, and the decoded level is compared
 * with the one that went in. The same level data is then followed through the shelf text format
 * and through the command line tool, which is run as a separate process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "fuzz/shareCodeCheck.h"
#include "kwlevels/chapters.h"
#include "model/levelLayout.h"
#include "model/parTable.h"
#include "model/shareCode.h"
#include "model/shelfLevel.h"

using namespace kw::levels;
namespace fs = std::filesystem;

namespace {

// The number is padded to three digits, so 66 reads lv_066. The whole file is returned, including
// bytes past the 88 cells if it has them.
std::string shippedBytes(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/Levels/lv_%03d", n);
    return readWholeFile(std::string(KW_SOURCE_DIR) + name);
}

// The theme comes from the level's chapter and is turned into its number; the result is
// dereferenced unchecked, so a chapter's theme name must be one that themeNumber knows.
sharedLevel shipped(int n) {
    const std::string theme(chapterOf(n).theme);
    return {parseLevelBytes(shippedBytes(n)), *themeNumber(theme), parOf(n)};
}

sharedLevel fromText(const char* rows, int theme = 0, int par = 0) {
    sharedLevel level;
    level.layout = parseLevelText(rows);
    level.theme = theme;
    level.par = par;
    return level;
}

// Folds both outcomes into one string, so a test can compare the exact refusal and an unexpected
// success shows up as "decoded".
std::string decodeOrWhy(std::string_view code) {
    std::string why;
    return decodeShareCode(code, why) ? "decoded" : why;
}

}  // namespace

TEST(shareCode, everyShippedLevelComesBackByteForByte) {
    std::size_t longest = 0;
    for (int n = 1; n <= shippedLevels; ++n) {
        const sharedLevel level = shipped(n);
        const std::string code = encodeShareCode(level);
        longest = std::max(longest, code.size());
        EXPECT_EQ(code.find_first_not_of(shareCodeAlphabet), std::string::npos) << n;
        std::string why;
        const auto back = decodeShareCode(code, why);
        ASSERT_TRUE(back) << n << ": " << why;
        // The file is cut to its cells first, because a code carries the layout and not the bytes
        // a file may have after it.
        EXPECT_EQ(formatLevelBytes(back->layout), shippedBytes(n).substr(0, levelCells)) << n;
        EXPECT_EQ(back->theme, level.theme) << n;
        EXPECT_EQ(back->par, level.par) << n;
    }
    // Keeps codes short enough to type: the longest over all shipped levels may not pass 64
    // characters.
    EXPECT_LE(longest, 64u);
}

TEST(shareCode, layoutsAtTheEdgesOfTheFormatComeBack) {
    // The layouts put characters in the very first and very last cells, use the same character
    // twice, and fill the board with ghosts. The pars run from 0, the default of fromText, up to
    // maxSharedPar.
    const sharedLevel edges[] = {
        fromText("K..........\n...........\n...........\n...........\n...........\n...........\n...........\n"
                 "..........."),
        fromText("GGGGGGGGGGG\nGGGGGGGGGGG\nGGGGGGGGGGG\nGGGGGGGGGGG\nGGGGGGGGGGG\nGGGGGGGGGGG\nGGGGGGGGGGG\n"
                 "GGGGGGGGGKW",
                 4, maxSharedPar),
        fromText("W..........\n...........\n...........\n...........\n...........\n...........\n...........\n"
                 "..........W",
                 2, 1),
        fromText("KK.........\n...........\n...........\n...........\n...........\n...........\n...........\n"
                 "...........",
                 1),
        fromText("#%OMH.....#\n...........\n...........\n...........\n...........\n...........\n...........\n"
                 ".........W.",
                 3, 500),
    };
    for (const sharedLevel& level : edges) {
        std::string why;
        const auto back = decodeShareCode(encodeShareCode(level), why);
        ASSERT_TRUE(back) << why << "\n" << formatLevelText(level.layout);
        EXPECT_EQ(*back, level) << formatLevelText(level.layout);
    }
}

TEST(shareCode, whatAPlayerMayTypeDifferentlyReadsTheSame) {
    const std::string code = encodeShareCode(shipped(37));
    std::string lower, grouped, lookalikes;
    for (std::size_t i = 0; i < code.size(); ++i) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        // Puts a hyphen and a space before each fifth character after the first group, so ABCDEFG
        // would become "ABCDE- FG".
        grouped += (i > 0 && i % 5 == 0 ? "- " : "") + std::string(1, code[i]);
        lookalikes += code[i] == '0' ? 'o' : code[i] == '1' ? (i % 2 ? 'I' : 'l') : code[i];
    }
    for (const std::string& typed : {lower, grouped, lookalikes, " " + code + "\n"}) {
        std::string why;
        const auto level = decodeShareCode(typed, why);
        ASSERT_TRUE(level) << typed << ": " << why;
        EXPECT_EQ(*level, shipped(37));
    }
}

TEST(shareCode, mistypedCodesAreRefusedWithAMessage) {
    const std::string code = encodeShareCode(shipped(64));
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (char c : shareCodeAlphabet) {
            // Putting the right character back would be no mistake, so it is left out; each other
            // letter of the alphabet is tried at each place.
            if (c == code[i]) continue;
            std::string typo = code;
            typo[i] = c;
            EXPECT_EQ(decodeOrWhy(typo), "THAT CODE HAS A TYPING MISTAKE") << typo;
        }
        // Swapping two equal neighbours gives the same valid code, so such pairs are skipped.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_EQ(decodeOrWhy(swapped), "THAT CODE HAS A TYPING MISTAKE") << swapped;
        }
    }
    // Two to four wrong characters anywhere are always caught too.
    std::mt19937 random(64);
    for (int i = 0; i < 3000; ++i) {
        std::string typo = code;
        // The loop has no step of its own: wrong grows only when a still correct place gets a
        // different character. The typo therefore differs in exactly 2, 3 or 4 places, whatever
        // the generator repeats.
        for (int wrong = 0; wrong < 2 + i % 3;) {
            const std::size_t at = random() % typo.size();
            const char c = shareCodeAlphabet[random() % shareCodeAlphabet.size()];
            if (typo[at] == code[at] && c != code[at]) {
                typo[at] = c;
                ++wrong;
            }
        }
        EXPECT_EQ(decodeOrWhy(typo), "THAT CODE HAS A TYPING MISTAKE") << typo;
    }
    // These messages come from checks other than the checksum: one character missing, one too
    // many, and nothing left once spaces and hyphens are dropped.
    EXPECT_EQ(decodeOrWhy(code.substr(1)), "THAT CODE IS TOO SHORT");
    EXPECT_EQ(decodeOrWhy(code + "7"), "THAT CODE IS TOO LONG");
    EXPECT_EQ(decodeOrWhy("  - "), "THERE IS NO CODE");
    // The bad character replaces one, so the length stays right and the message must be about the
    // character. A control character cannot be shown, so the next case expects wording without it.
    EXPECT_EQ(decodeOrWhy(code.substr(0, 20) + "U" + code.substr(21)), "'U' IS NOT IN A LEVEL CODE");
    EXPECT_EQ(decodeOrWhy(code.substr(0, 20) + "\x01"), "A CHARACTER IS NOT IN A LEVEL CODE");
}

TEST(shareCode, aLevelItCannotHoldIsNamedAndNotEncoded) {
    const char* rows =
        "...........\n...........\n...........\n...........\n...........\n...........\n"
        "...........\n..........G";
    // The rows hold one ghost and no character. The next level adds three characters to the same
    // rows, one more than the two a level may have.
    sharedLevel noCharacter = fromText(rows);
    sharedLevel three = fromText(rows);
    three.layout.set(0, 0, cellCode::kesta);
    three.layout.set(1, 0, cellCode::wenna);
    three.layout.set(2, 0, cellCode::kesta);
    sharedLevel badTheme = shipped(1), badPar = shipped(1);
    // Theme numbers start at 0, so sharedThemes itself is the first one out of range, as
    // maxSharedPar + 1 is for par.
    badTheme.theme = sharedThemes;
    badPar.par = maxSharedPar + 1;
    for (const sharedLevel& level : {noCharacter, three, badTheme, badPar}) {
        // The check and the encoder must agree: a level with a named problem also makes encoding
        // throw.
        EXPECT_FALSE(shareCodeProblem(level).empty());
        EXPECT_THROW(encodeShareCode(level), std::invalid_argument);
    }
}

// Deterministic: the same ten thousand every run. Mutations of real codes, random text, and
// random data sealed with a good checksum, which only the range checks can refuse.
TEST(shareCode, randomAndMutatedCodesAreRefusedOrLoadAPlayableLevel) {
    std::mt19937 random(20261226);
    // Gives 0 to n - 1; n must not be 0, as it is the divisor.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Besides the alphabet this holds small letters, lookalikes, separators and characters that no
    // code contains, so random text reaches the clean-up of typed input as well as the refusals.
    const std::string typeable = std::string(shareCodeAlphabet) + "abcxyzUuOoIiLl -\n#=%";
    int loaded = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string typed;
        switch (i % 3) {
            case 0: {
                typed = encodeShareCode(shipped(1 + static_cast<int>(pick(shippedLevels))));
                for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
                    // The place may be one past the end. An insert is valid there, while erasing
                    // and overwriting check the size and leave the text alone, so an edit can
                    // change nothing and the code may still load.
                    const std::size_t at = pick(typed.size() + 1);
                    const char c = typeable[pick(typeable.size())];
                    if (pick(3) == 0)
                        typed.insert(at, 1, c);
                    else if (pick(2) == 0 && at < typed.size())
                        typed.erase(at, 1);
                    else if (at < typed.size())
                        typed[at] = c;
                }
                break;
            }
            case 1:
                for (std::size_t n = pick(70); n > 0; --n) typed += typeable[pick(typeable.size())];
                break;
            default:
                // Such text passes the checksum by construction, so whether it loads depends on
                // the values it decodes to.
                for (int n = 0; n < 55; ++n) typed += shareCodeAlphabet[pick(32)];
                typed = sealShareCode(typed);
        }
        // An empty fault means the code was either refused properly or gave a level that passes
        // the helper's checks.
        const std::string fault = kw::fuzzing::shareCodeFault(typed);
        EXPECT_EQ(fault, "") << typed;
        std::string why;
        if (decodeShareCode(typed, why)) ++loaded;
    }
    EXPECT_GT(loaded, 0);  // the sealed ones do reach the level checks
}

TEST(shelfLevel, keepsThemeAndParAndNamesADamagedLine) {
    const sharedLevel level = shipped(75);
    std::string why;
    const auto back = parseShelfLevel(formatShelfLevel(level), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, level);

    const std::string rows = formatLevelText(level.layout);
    struct damaged {
        std::string text, named;
    };
    // Each case breaks one part, and the message must name that part. Cutting the rows to 40
    // characters leaves three full lines of 12 and four characters of the fourth.
    for (const damaged& d : {damaged{"theme lava\npar 3\n" + rows, "theme 'lava'"},
                             damaged{"theme caves\npar -1\n" + rows, "par '-1'"},
                             damaged{"theme caves\npar 3\n" + rows.substr(0, 40), "the level: line"},
                             damaged{"", "the level: line"}}) {
        EXPECT_FALSE(parseShelfLevel(d.text, why)) << d.text;
        EXPECT_NE(why.find(d.named), std::string::npos) << why;
    }
    // Rows without the theme and par lines still load, with 0 for both.
    const auto plain = parseShelfLevel(rows, why);
    ASSERT_TRUE(plain) << why;
    EXPECT_EQ(plain->theme, 0);
    EXPECT_EQ(plain->par, 0);
}

// The tool's two commands: a shipped file to a code and back to the same bytes.
TEST(kwlevelsCode, codeThenDecodeGivesTheFileBack) {
    const fs::path tool = fs::path(KW_GAME_BINARY).parent_path() / "kwlevels";
    if (!fs::exists(tool)) GTEST_SKIP() << "no kwlevels next to the game";
    // The process number in the name keeps test runs at the same time from sharing files.
    const fs::path dir = fs::path(::testing::TempDir()) / ("kw_code_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto run = [&](const std::string& args) {
        // Paths are in single quotes for the shell, and each run overwrites out and err, so they
        // have to be read before the next run. A run that does not exit normally gives -1, which
        // no check expects.
        const int raw = std::system(("'" + tool.string() + "' " + args + " >'" + (dir / "out").string() +
                                     "' 2>'" + (dir / "err").string() + "'")
                                        .c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    ASSERT_EQ(run("code '" KW_SOURCE_DIR "/Levels/lv_066' --theme water --par 12"), 0);
    std::string code = readWholeFile(dir / "out");
    // The tool ends its output with a newline, which has to go before the code is compared and
    // reused as an argument.
    code.erase(code.find_last_not_of('\n') + 1);
    EXPECT_EQ(code, encodeShareCode({parseLevelBytes(shippedBytes(66)), 3, 12}));

    ASSERT_EQ(run(code + " '" + (dir / "lv").string() + "'"), 2);  // no command
    ASSERT_EQ(run("decode " + code + " '" + (dir / "lv").string() + "'"), 0);
    EXPECT_EQ(readWholeFile(dir / "lv"), shippedBytes(66));
    EXPECT_EQ(readWholeFile(dir / "out"), "theme water, par 12\n");

    // Picks B when the character is already A, so the code is sure to change.
    code[10] = code[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(run("decode " + code + " '" + (dir / "typo").string() + "'"), 1);
    EXPECT_EQ(readWholeFile(dir / "err"), "kwlevels: THAT CODE HAS A TYPING MISTAKE\n");
    // A refused code must not leave an output file behind.
    EXPECT_FALSE(fs::exists(dir / "typo"));
    fs::remove_all(dir);
}
