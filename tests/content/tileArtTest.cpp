/*
 * Checks the tile sheets, where a piece is found by arithmetic alone: theme number times block
 * size plus frame number. The two name tables below spell out one block for each look, and the
 * first test holds every sheet entry to them, which gives the frame numbers used by the animation
 * test their meaning. The shadow and palette tests look at pixels instead. Facts about how a
 * sprite was drawn come from parsing the embedded sources, the finished images from sprites().
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteSource.h"
#include "platform/storage/embeddedFiles.h"

namespace kw {
namespace {

// The order is part of the sheet layout: a theme's place here is its block number, so moving a
// name shifts the expected place of all its tiles.
const char* const themes[] = {"caves", "space", "egypt", "water", "spooky"};

// A name's position is its frame number: rock 9, ladder 10, dirt 16, monster 20, floater 24, bg
// 28. That makes 29 frames, and 145 for five themes.
const std::vector<std::string> amigaBlock = {
    "wall",    "wall2",    "wall3",    "wall4",    "wall5",   "wall6",    "wall7",    "wall8",
    "wall9",   "rock",     "ladder",   "ladder2",  "ladder3", "ladder4",  "ladder5",  "ladder6",
    "dirt",    "dirt2",    "dirt3",    "dirt4",    "monster", "monster2", "monster3", "monster4",
    "floater", "floater2", "floater3", "floater4", "bg"};
// The same order up to dirt at 16, then fewer frames: monster 17, floater 19, bg 21. That makes 22
// frames, and 110 for five themes.
const std::vector<std::string> c64Block = {"wall",     "wall2",   "wall3",    "wall4",   "wall5",  "wall6",
                                           "wall7",    "wall8",   "wall9",    "rock",    "ladder", "ladder2",
                                           "ladder3",  "ladder4", "ladder5",  "ladder6", "dirt",   "monster",
                                           "monster2", "floater", "floater2", "bg"};

// Reads and parses all the art sources anew on each call, so a test that needs the result
// repeatedly should keep it.
spriteSources embeddedArt() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
        std::string path = f->path;
        if (path.starts_with("src/content/art/") && path.ends_with(".sprites"))
            files.emplace_back(path, std::string(reinterpret_cast<const char*>(f->data), f->size));
    }
    return parseSpriteSources(files);
}

// The names are copied out because the parsed sources live only as long as the loop.
std::set<std::string> wideNames() {
    std::set<std::string> out;
    for (const sourceSprite& s : embeddedArt().sprites)
        if (s.wide) out.insert(s.image.name);
    return out;
}

// Each theme block holds its frames in the order the pieces index them, all one cell in size.
TEST(tileArtTest, tileListsHoldFiveThemeBlocksInFrameOrder) {
    struct style {
        const char* list;
        const char* look;
        const std::vector<std::string>& block;
        std::size_t size;
    };
    const std::set<std::string> wide = wideNames();
    for (const style& s :
         {style{"tilesAmiga", "amiga", amigaBlock, 145}, style{"tilesC64", "c64", c64Block, 110}}) {
        for (const std::string& list : {std::string(s.list), std::string(s.list) + "Gray"}) {
            SCOPED_TRACE(list);
            const spriteList& tiles = sprites().list(list);
            // The length must be right before the loop starts, since a longer list would index
            // past the five theme names.
            ASSERT_EQ(tiles.size(), s.size);
            const bool grey = list.ends_with("Gray");
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // Division gives the theme and the remainder the frame. Entry 50 of tilesC64 is 50
                // / 22 = 2, egypt, and 50 % 22 = 6, so "egypt/c64/wall7".
                const std::string expected = std::string(themes[i / s.block.size()]) + "/" + s.look + "/" +
                                             s.block[i % s.block.size()] + (grey ? "@gray" : "");
                EXPECT_EQ(tiles[i]->name, expected) << "entry " << i;
                EXPECT_EQ(tiles[i]->width, 16) << expected;
                EXPECT_EQ(tiles[i]->height, 16) << expected;
                // This holds in both directions: 8-bit tiles must be drawn wide and 16-bit ones
                // must not. Grey names carry a suffix, so only the colour sheets are looked up.
                if (!grey) {
                    EXPECT_EQ(wide.count(expected), s.look == std::string("c64") ? 1u : 0u) << expected;
                }
            }
        }
    }
    // The lookup the level controller does: water (3) rock (9) in the 16-bit grey sheet.
    EXPECT_EQ(sprites().list("tilesAmigaGray")[3 * 29 + 9]->name, "water/amiga/rock@gray");
}

TEST(tileArtTest, shadowListsHoldSixTranslucentOverlays) {
    const std::set<std::string> wide = wideNames();
    for (const char* name : {"shadowsAmiga", "shadowsC64"}) {
        SCOPED_TRACE(name);
        const spriteList& shadows = sprites().list(name);
        ASSERT_EQ(shadows.size(), 6u);
        for (const sprite* s : shadows) {
            EXPECT_EQ(s->width, 16);
            EXPECT_EQ(s->height, 16);
            int shaded = 0, clear = 0;
            for (rgba8 p : s->pixels) {
                // Alpha is set to 0 on the left so that only the colour is compared; clear pixels
                // must be black too.
                EXPECT_EQ((rgba8{p.r, p.g, p.b, 0}), (rgba8{0, 0, 0, 0})) << s->name << ": shadows are black";
                // Only the 16-bit shadows must stay below full alpha; the 8-bit ones may have
                // solid pixels.
                if (name == std::string("shadowsAmiga")) {
                    EXPECT_LT(p.a, 255) << s->name << ": see-through";
                }
                (p.a ? shaded : clear)++;
            }
            EXPECT_GT(shaded, 0) << s->name;
            // More than half of the cell's 256 pixels must stay clear.
            EXPECT_GT(clear, 128) << s->name << ": a shadow covers only the side of the cell";
        }
        // Comparing each of the 15 pairs once catches a shadow entered twice.
        for (std::size_t i = 0; i < shadows.size(); ++i)
            for (std::size_t j = i + 1; j < shadows.size(); ++j)
                EXPECT_NE(shadows[i]->pixels, shadows[j]->pixels)
                    << shadows[i]->name << " and " << shadows[j]->name;
    }
    for (const sprite* s : sprites().list("shadowsC64")) EXPECT_EQ(wide.count(s->name), 1u) << s->name;
}

TEST(tileArtTest, wideSpritesUseOnlyTheSixteenPaletteColours) {
    int wide = 0;
    for (const sourceSprite& s : embeddedArt().sprites) {
        if (!s.wide) continue;
        ++wide;
        for (rgba8 p : s.image.pixels) EXPECT_TRUE(p.a == 0 || isEightBitColour(p)) << s.image.name;
    }
    // At least the 110 tiles and 6 shadows must have been seen, so the loop above cannot pass by
    // finding no wide sprites.
    EXPECT_GE(wide, 110 + 6);
    // Their grey twins keep to the palette's greys.
    const std::set<std::uint32_t> greys = {0x000000, 0x223344, 0x888888, 0xCCBBAA, 0xFFFFFF};
    // A painted pixel is packed as 0xRRGGBB for the lookup, so red 0x22, green 0x33, blue 0x44
    // becomes 0x223344.
    for (const sprite* s : sprites().list("tilesC64Gray"))
        for (rgba8 p : s->pixels)
            EXPECT_TRUE(p.a == 0 || greys.count(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b))
                << s->name;
}

// Enemies animate in place: every idle frame differs from the one before it, wrapping round.
TEST(tileArtTest, enemyFramesAnimate) {
    for (int theme = 0; theme < 5; ++theme) {
        // Each row holds the sheet, its block size, the first monster and floater frames, and the
        // frames per enemy. These numbers must follow the name tables above.
        for (auto [list, block, firsts, count] : {std::tuple{"tilesAmiga", 29, std::pair{20, 24}, 4},
                                                  std::tuple{"tilesC64", 22, std::pair{17, 19}, 2}}) {
            const spriteList& tiles = sprites().list(list);
            for (int first : {firsts.first, firsts.second}) {
                for (int f = 0; f < count; ++f) {
                    const sprite* a = tiles[theme * block + first + f];
                    // The remainder sends the last frame back to the first: with four frames the
                    // pairs are 0-1, 1-2, 2-3 and 3-0.
                    const sprite* b = tiles[theme * block + first + (f + 1) % count];
                    EXPECT_NE(a->pixels, b->pixels) << a->name << " and " << b->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kw
