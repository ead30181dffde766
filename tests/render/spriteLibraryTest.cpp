/*
 * Checks the text format for sprites and the library built from it. The parsing tests hand
 * spriteLibrary::fromSources pairs of file name and text, so they need no files on disk, and then
 * look up sprites and lists by name or compare the text of the exception. Other tests cover the
 * grey variants that the library derives beside the authored art, and the export that lays out a
 * list as one sheet and writes sheets as PNG files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/render/spriteExport.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteSource.h"

namespace kw {
namespace {

using sourceFiles = std::vector<std::pair<std::string, std::string>>;

const std::string basePalette =
    "palette p\n"
    "k #000\n"
    "w #FFF   # white\n"
    "r #F00\n"
    "h #0008\n"
    "g #888\n"
    "end\n";

// Returns the message instead of throwing. The fallback text contains none of the expected
// messages, so a source that is wrongly accepted fails the comparison.
std::string errorOf(const sourceFiles& files) {
    try {
        spriteLibrary::fromSources(files);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

struct badSource {
    const char* what;
    std::string text;
    std::string expected;  // the message must contain this
};

TEST(spriteSourceTest, badInputsNameFileLineAndProblem) {
    const std::vector<badSource> cases = {
        {"unknown palette", "sprite a nope 1x1\nk\n", "a.sprites:1: unknown palette 'nope' in sprite 'a'"},
        {"unknown key", basePalette + "sprite a p 2x1\nkz\n", "a.sprites:9: unknown key 'z' in sprite 'a'"},
        {"short row", basePalette + "sprite a p 3x2\nkkk\nkk\n",
         "a.sprites:10: row 2 of sprite 'a' has 2 keys, expected 3"},
        {"long row", basePalette + "sprite a p 2x1\nkkk\n", "row 1 of sprite 'a' has 3 keys, expected 2"},
        {"missing rows", basePalette + "sprite a p 1x3\nk\n", "a.sprites:8: sprite 'a' has 1 of its 3 rows"},
        {"unknown list entry", basePalette + "sprite a p 1x1\nk\nlist l\na\nb\nend\n",
         "a.sprites:12: unknown sprite 'b' in list 'l'"},
        {"duplicate sprite", basePalette + "sprite a p 1x1\nk\nsprite a p 1x1\nw\n",
         "a.sprites:10: duplicate sprite 'a' (first at a.sprites:8)"},
        {"duplicate list", basePalette + "sprite a p 1x1\nk\nlist l\na\nend\nlist l\nend\n",
         "duplicate list 'l'"},
        {"duplicate palette", basePalette + basePalette, "a.sprites:8: duplicate palette 'p'"},
        {"duplicate key", "palette q\nk #000\nk #111\nend\n",
         "a.sprites:3: duplicate key 'k' in palette 'q'"},
        {"bad colour", "palette q\nk #00G\nend\n", "a.sprites:2: bad colour '#00G' for key 'k'"},
        {"colour without #", "palette q\nk 000\nend\n", "bad colour '000'"},
        {"dot as key", "palette q\n. #000\nend\n", "bad key '.'"},
        {"long key", "palette q\nab #000\nend\n", "bad key 'ab'"},
        {"palette without end", "palette q\nk #000\n", "a.sprites:1: palette 'q' has no 'end'"},
        {"list without end", basePalette + "sprite a p 1x1\nk\nlist l\na\n", "list 'l' has no 'end'"},
        {"bad size", basePalette + "sprite a p 16by16\n", "bad size '16by16' of sprite 'a'"},
        {"zero size", basePalette + "sprite a p 0x4\n", "bad size '0x4'"},
        {"bad pivot", basePalette + "sprite a p 1x1 pivot x 0\nk\n", "bad pivot of sprite 'a'"},
        {"stray word", basePalette + "sprite a p 1x1 tall\nk\n",
         "unexpected 'tall' after the size of sprite 'a'"},
        {"unknown directive", "sprit a p 1x1\n", "a.sprites:1: unexpected 'sprit'"},
        {"wide off palette", basePalette + "sprite a p 2x1 wide\nkr\n",
         "a.sprites:9: wide sprite 'a' uses key 'r', which is not one of the 16 8-bit palette colours"},
        {"wide translucent", basePalette + "sprite a p 1x1 wide\nh\n", "wide sprite 'a' uses key 'h'"},
    };
    for (const badSource& c : cases) {
        SCOPED_TRACE(c.what);
        // A search and not an equality, since some expectations leave out the position or the tail
        // of the message.
        EXPECT_NE(errorOf({{"a.sprites", c.text}}).find(c.expected), std::string::npos)
            << "got: " << errorOf({{"a.sprites", c.text}});
    }
}

TEST(spriteSourceTest, duplicatesAreFoundAcrossFiles) {
    // The second file has no palette of its own: the files of one call share their names, while
    // line numbers start again at 1 in each.
    sourceFiles files = {{"one.sprites", basePalette + "sprite a p 1x1\nk\n"},
                         {"two.sprites", "sprite a p 1x1\nw\n"}};
    EXPECT_NE(errorOf(files).find("two.sprites:1: duplicate sprite 'a' (first at one.sprites:8)"),
              std::string::npos);
}

TEST(spriteLibraryTest, readsPixelsPivotsAndListsAcrossFiles) {
    // The second file uses the first file's palette and lists a sprite of both.
    sourceFiles files = {
        {"one.sprites", "# shared colours\n" + basePalette + "\nsprite dot p 3x2   # a note\n.wr\nhkg\n"},
        {"two.sprites", "sprite tall p 1x2 pivot 0.25 0\nk   # top\nw\nlist both\ndot\ntall\ndot\nend\n"},
    };
    // In 'w #FFF   # white' the first # opens the colour and the second a comment, so the parser
    // has to tell them apart.
    const spriteLibrary lib = spriteLibrary::fromSources(files);
    const sprite& dot = lib.get("dot");
    ASSERT_EQ(dot.width, 3);
    ASSERT_EQ(dot.height, 2);
    EXPECT_EQ(dot.pivotX, 0.5f);
    EXPECT_EQ(dot.pivotY, 0.5f);
    // Short colours double each hex digit, alpha included: #0008 becomes alpha 0x88. A dot is a
    // clear pixel and has no palette entry.
    const std::vector<rgba8> expected = {{0, 0, 0, 0},    {255, 255, 255, 255}, {255, 0, 0, 255},
                                         {0, 0, 0, 0x88}, {0, 0, 0, 255},       {0x88, 0x88, 0x88, 255}};
    EXPECT_EQ(dot.pixels, expected);

    const sprite& tall = lib.get("tall");
    EXPECT_EQ(tall.pivotX, 0.25f);
    EXPECT_EQ(tall.pivotY, 0.0f);
    EXPECT_EQ(tall.pixels[0], (rgba8{0, 0, 0, 255}));  // first row is the top row

    // A list keeps the written order and its repeats, and points at the library's own sprites
    // instead of copying them.
    const spriteList& both = lib.list("both");
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[0], &dot);
    EXPECT_EQ(both[1], &tall);
    EXPECT_EQ(both[2], &dot);
    EXPECT_TRUE(lib.hasList("both"));
    // Loading a list also creates its grey partner, named with Gray appended.
    EXPECT_TRUE(lib.hasList("bothGray"));
    EXPECT_FALSE(lib.hasList("tall"));
    EXPECT_EQ(lib.listNames(), (std::vector<std::string>{"both", "bothGray"}));
}

TEST(spriteLibraryTest, wideSpritesHaveDoubledPixels) {
    const std::string text =
        "palette c\nk #000\nb #338\ny #EC5\nend\nsprite w c 3x2 wide pivot 0.5 0\nkby\ny.k\n";
    const spriteLibrary lib = spriteLibrary::fromSources({{"w.sprites", text}});
    const sprite& w = lib.get("w");
    // The header counts keys, not pixels: 3 × 2 keys give 6 × 2 pixels, as only the width doubles.
    ASSERT_EQ(w.width, 6);
    ASSERT_EQ(w.height, 2);
    EXPECT_EQ(w.pivotY, 0.0f);
    const rgba8 k{0, 0, 0, 255}, b{0x33, 0x33, 0x88, 255}, y{0xEE, 0xCC, 0x55, 255}, t{};
    // The row kby becomes k k b b y y, and y.k becomes y y t t k k.
    EXPECT_EQ(w.pixels, (std::vector<rgba8>{k, k, b, b, y, y, y, y, t, t, k, k}));
}

TEST(spriteLibraryTest, unknownNamesThrowWithTheName) {
    const spriteLibrary lib = spriteLibrary::fromSources({});
    try {
        lib.get("caves/wall");
        // Reached only if nothing was thrown; FAIL also returns from the test.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown sprite: caves/wall");
    }
    try {
        lib.list("tilesAmiga");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown sprite list: tilesAmiga");
    }
}

TEST(spriteLibraryTest, greyPixelsUseLuminance) {
    struct greyCase {
        rgba8 in;
        // Chooses the reduction: one of 16 even greys, multiples of 17, or the nearest of five
        // fixed colours by luminance.
        bool eightBit;
        rgba8 out;
    };
    // The 8-bit red is the close call: its 87 lies 39 above the 48 of 234 and 49 below the 136 of
    // 888.
    const std::vector<greyCase> cases = {
        // 16-bit: Rec. 601 luminance rounded to a 4-bit grey.
        {{255, 0, 0, 255}, false, {0x44, 0x44, 0x44, 255}},  // 76.2 -> 4 * 17
        {{0, 255, 0, 200}, false, {0x99, 0x99, 0x99, 200}},  // 149.7 -> 9 * 17, alpha kept
        {{0, 0, 255, 255}, false, {0x22, 0x22, 0x22, 255}},  // 29.1 -> 2 * 17
        {{255, 255, 255, 0}, false, {255, 255, 255, 0}},
        // 8-bit: the nearest of 000, 234, 888, CBA, FFF.
        {{0x33, 0x33, 0x88, 255}, true, {0x22, 0x33, 0x44, 255}},  // blue, 45.7
        {{0xEE, 0xCC, 0x55, 255}, true, {0xCC, 0xBB, 0xAA, 255}},  // yellow, 200.8
        {{0x84, 0x44, 0x44, 255}, true, {0x22, 0x33, 0x44, 255}},  // red, 87 -> 234 (48) over 888 (136)
        {{0x66, 0xAA, 0x44, 255}, true, {0x88, 0x88, 0x88, 255}},  // light green, 138
        {{0xFF, 0xFF, 0xFF, 255}, true, {0xFF, 0xFF, 0xFF, 255}},
        {{0, 0, 0, 0}, true, {0, 0, 0, 0}},
    };
    for (const greyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b));
        EXPECT_EQ(greyPixel(c.in, c.eightBit), c.out);
    }
}

TEST(spriteLibraryTest, greyListsAreDerivedPerStyleUnlessAuthored) {
    // eight is wide and sixteen is not, which decides the kind of grey each gets. red has an
    // authored grey sprite and other an authored grey list, both marked by the @gray suffix.
    const std::string text =
        "palette c\ny #EC5\nr #F00\nend\n"
        "sprite eight c 1x1 wide\ny\n"
        "sprite sixteen c 1x1\ny\n"
        "sprite red c 1x1\nr\n"
        "sprite red@gray c 1x1\ny\n"
        "list mixed\neight\nsixteen\nred\nend\n"
        "list other\nred\nend\n"
        "list other@gray\nsixteen\nend\n";
    const spriteLibrary lib = spriteLibrary::fromSources({{"g.sprites", text}});
    const spriteList& grey = lib.list("mixedGray");
    ASSERT_EQ(grey.size(), 3u);
    EXPECT_EQ(grey[0]->name, "eight@gray");
    // The grey copy keeps the doubled width, so index 1 is the second half of its only key.
    EXPECT_EQ(grey[0]->width, 2);
    EXPECT_EQ(grey[0]->pixels[1], (rgba8{0xCC, 0xBB, 0xAA, 255}));  // a palette grey
    EXPECT_EQ(grey[1]->name, "sixteen@gray");
    EXPECT_EQ(grey[1]->pixels[0], (rgba8{0xCC, 0xCC, 0xCC, 255}));  // 200.8 -> 12 * 17
    EXPECT_EQ(grey[2], &lib.get("red@gray"));                       // the authored grey
    EXPECT_EQ(&lib.get("eight@gray"), grey[0]);
    // An authored grey list is taken as written: it names sixteen, so it holds that coloured
    // sprite itself and no grey copy.
    EXPECT_EQ(lib.list("otherGray"), (spriteList{&lib.get("sixteen")}));
    // The authored list is filed under otherGray and not under its source name, and a grey list
    // gets no grey list of its own.
    EXPECT_FALSE(lib.hasList("other@gray"));
    EXPECT_FALSE(lib.hasList("otherGrayGray"));
}

TEST(spriteExportTest, sheetPlacesEntriesSideBySideOnOneBaseline) {
    const std::string text = basePalette + "sprite a p 2x1\nkw\nsprite b p 1x3\nr\nr\ng\nlist l\na\nb\nend\n";
    const spriteLibrary lib = spriteLibrary::fromSources({{"e.sprites", text}});
    const rgbaImage sheet = composeSheet(lib.list("l"));
    ASSERT_EQ(sheet.width, 4);  // 2 + 1 px gap + 1
    ASSERT_EQ(sheet.height, 3);
    // Pixels run row by row from the top, so y = 2 is the bottom row, on which both sprites stand.
    // Sprite a is one pixel high, which leaves the space above it clear.
    auto at = [&](int x, int y) { return sheet.pixels[y * sheet.width + x]; };
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(0, 2), (rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(1, 2), (rgba8{255, 255, 255, 255}));
    EXPECT_EQ(at(2, 2).a, 0);
    EXPECT_EQ(at(3, 0), (rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(3, 2), (rgba8{0x88, 0x88, 0x88, 255}));
}

TEST(spriteExportTest, commandWritesEverySheetOrFailsWithStatus2) {
    // The process id keeps simultaneous runs apart. Removing the directory first means that a
    // sheet found later was written by this run.
    const auto dir = std::filesystem::temp_directory_path() / ("kwSpriteExport" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exportSpritesCommand({"--export-sprites", dir.string()}), 0);
    for (const std::string& name : sprites().listNames()) {
        std::ifstream png(dir / (name + ".png"), std::ios::binary);
        // A PNG file starts with the byte 0x89 followed by the letters PNG. The buffer starts
        // zeroed, so a missing file fails the comparison below.
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
    EXPECT_EQ(exportSpritesCommand({}), 2);
    EXPECT_EQ(exportSpritesCommand({"--export-sprites", "a", "b"}), 2);
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(exportSpritesCommand({(dir / "file" / "sub").string()}), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kw
