/*
 * Checks the built-in sprite art against the list lengths, pixel sizes and colours that code
 * drawing it counts on. Finished images come from sprites(), by list or by name. Whether a sprite
 * was drawn double-wide is read by parsing the embedded .sprites sources again and matching the
 * names. Text coverage is tested the other way round: the strings are decoded into code points,
 * and each one is turned into a glyph name to look up. The tests change no shared state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/chapterTable.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteSource.h"
#include "platform/storage/embeddedFiles.h"

namespace kw {
namespace {

// A fully transparent pixel passes whatever its colour channels hold; one with some alpha must
// still have a palette colour.
bool transparentOrEightBit(rgba8 c) { return c.a == 0 || isEightBitColour(c); }

// Double-wide art: every pixel equals its partner in the pair it was drawn as.
bool drawnDoubleWide(const sprite& s) {
    // An odd width leaves a column without a partner, and the loop below would read x + 1 beyond
    // the row.
    if (s.width % 2) return false;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; x += 2)
            if (!(s.pixels[y * s.width + x] == s.pixels[y * s.width + x + 1])) return false;
    return true;
}

// Decodes UTF-8 by taking the sequence length from the lead byte and then six bits from each byte
// after it. U+2019 is stored as E2 80 99: the lead gives n = 3 and the value 2, the next byte
// makes 0x80, the last 0x2019. The text must be well-formed, since the bytes after a lead are
// taken as they come.
std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. A single byte is used whole, because the same mask would cut off
        // its bit 0x40.
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Glyph names are the font, a slash, and u with at least four lower-case hex digits, so 'A' in
// fontC64 is "fontC64/u0041". The longest result of the format is ten characters and fits the
// buffer.
std::string glyphName(const char* font, char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "/u%04x", static_cast<unsigned>(c));
    return font + std::string(buf);
}

// The lists game code indexes, with the length its indexing needs, in colour and in grey.
TEST(spriteArtTest, listsHaveTheLengthsTheirUsersIndex) {
    struct entry {
        const char* list;
        std::size_t size;
    };
    const entry lists[] = {
        {"kestaFramesAmiga", 32}, {"wennaFramesAmiga", 32}, {"kestaFramesC64", 17}, {"wennaFramesC64", 17},
        {"bubblesAmiga", 2},      {"bubblesC64", 2},        {"starSprites", 4},     {"wipeMasks", 5},
        {"panelIconsAmiga", 6},   {"panelIconsC64", 6},     {"digitsAmiga", 10},    {"digitsC64", 10},
    };
    for (const entry& e : lists)
        for (const std::string& name : {std::string(e.list), std::string(e.list) + "Gray"}) {
            // A missing list ends the test here, before list() is asked for a name that is not
            // there.
            ASSERT_TRUE(sprites().hasList(name)) << name;
            EXPECT_EQ(sprites().list(name).size(), e.size) << name;
        }
    // Dust is played in five equal runs, one per theme; the others just need frames.
    for (const char* name : {"dirtDustAmiga", "dirtDustC64"}) {
        // The lower bound matters because an empty list would also divide evenly by five.
        const std::size_t n = sprites().list(name).size();
        EXPECT_TRUE(n >= 5 && n % 5 == 0) << name << " has " << n;
    }
    for (const char* name : {"rockDustAmiga", "rockDustC64", "explosionAmiga", "explosionC64"})
        EXPECT_GE(sprites().list(name).size(), 3u) << name;
    const std::size_t lines = sprites().list("rewindLines").size();
    EXPECT_TRUE(lines >= 4 && lines <= 6) << lines;
}

// Characters fill one cell in both looks; the 8-bit look keeps to double-wide pixels in the
// palette's 16 colours, and so do its effects and panel icons.
TEST(spriteArtTest, characterFramesAreCellSizedAndEightBitArtKeepsItsRules) {
    for (const char* name : {"kestaFramesAmiga", "wennaFramesAmiga", "kestaFramesC64", "wennaFramesC64"})
        for (const sprite* s : sprites().list(name)) {
            EXPECT_EQ(s->width, 16) << s->name;
            EXPECT_EQ(s->height, 16) << s->name;
        }
    // The double-wide flag belongs to the parsed source, so the names of the wide sprites are
    // gathered once here and looked up below. The embedded file table has no count; an entry with
    // a null path ends it.
    const std::set<std::string> wide = [] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
            std::string path = f->path;
            if (path.starts_with("src/content/art/") && path.ends_with(".sprites"))
                files.emplace_back(path, std::string(reinterpret_cast<const char*>(f->data), f->size));
        }
        std::set<std::string> out;
        for (const sourceSprite& s : parseSpriteSources(files).sprites)
            if (s.wide) out.insert(s.image.name);
        return out;
    }();
    for (const char* name : {"kestaFramesC64", "wennaFramesC64", "bubblesC64", "dirtDustC64", "rockDustC64",
                             "explosionC64", "panelIconsC64"})
        for (const sprite* s : sprites().list(name)) {
            // Two separate demands: the source must declare the sprite wide, and the finished
            // pixels must really match in pairs. Single-pixel art that happens to pair up fails
            // the first.
            EXPECT_TRUE(wide.count(s->name)) << s->name;
            EXPECT_TRUE(drawnDoubleWide(*s)) << s->name;
        }
    // Digits stay single-pixel so that three fit a third of a cell apart; colours still 8-bit.
    for (const char* name :
         {"kestaFramesC64", "wennaFramesC64", "digitsC64", "panelIconsC64", "fontC64Glyphs"})
        for (const sprite* s : sprites().list(name))
            for (rgba8 p : s->pixels) ASSERT_TRUE(transparentOrEightBit(p)) << s->name;
    // Only the first two star sprites have to be wide; the other two entries are left free.
    for (int i : {0, 1}) EXPECT_TRUE(wide.count(sprites().list("starSprites")[i]->name));
}

// Three digits a third of a cell (16/3 px) apart must not overlap, and the level plate holds them.
TEST(spriteArtTest, threeDigitsFitThePlate) {
    for (const char* look : {"Amiga", "C64"}) {
        SCOPED_TRACE(look);
        int widest = 0;
        for (const sprite* d : sprites().list(std::string("digits") + look)) {
            widest = std::max(widest, d->width);
            EXPECT_EQ(d->height, 8);
        }
        // Digits start 5.33 pixels apart, so five is the widest whole number of pixels that does
        // not run into the next digit.
        EXPECT_LE(widest, 5);
        const sprite* plate = sprites().list(std::string("panelIcons") + look)[0];
        // Entry 0 is the plate. The third digit starts two steps in, 2 * 16 / 3 = 10 in whole
        // pixels, so with digits 5 wide the plate needs at least 10 + 5 + 4 = 19, the 4 being
        // spare room.
        EXPECT_GE(plate->width, 2 * 16 / 3 + widest + 4);
        // Entries 1 to 4 must be full cells; entry 5 has no size rule here.
        for (std::size_t i = 1; i < 5; ++i) {
            EXPECT_EQ(sprites().list(std::string("panelIcons") + look)[i]->width, 16);
            EXPECT_EQ(sprites().list(std::string("panelIcons") + look)[i]->height, 16);
        }
    }
}

// The wipe grows to about twenty times its size: its middle must be solid so that it
// covers the whole 2:1 view by then.
TEST(spriteArtTest, wipeMasksAreSolidBlackInTheMiddle) {
    for (const sprite* s : sprites().list("wipeMasks")) {
        // The tested window is 16 x 8 pixels about the centre, the same 2:1 shape as the view; at
        // twenty times its size it spans 320 x 160. A mask must be at least that large for the
        // indexing below to stay inside it.
        const int cx = s->width / 2, cy = s->height / 2;
        for (int y = cy - 4; y < cy + 4; ++y)
            for (int x = cx - 8; x < cx + 8; ++x) {
                const rgba8 p = s->pixels[y * s->width + x];
                ASSERT_TRUE(p.a == 255 && p.r == 0 && p.g == 0 && p.b == 0)
                    << s->name << " at " << x << "," << y;
            }
    }
}

// Every character the game shows has a glyph in both fonts, 8 pixels high; the glyph lists
// hold every glyph.
TEST(spriteArtTest, fontsCoverTheGamesTexts) {
    // Markup is checked like any other text, so the characters of the colour tag need glyphs as
    // well.
    std::vector<std::string> texts = {
        "0123456789 % complete",
        "RESTART LEVEL?",
        "QUIT LEVEL?",
        "YOU MUST COMPLETE ALL LEVELS IN THIS CHAPTER TO UNLOCK THE NEXT ONE.",
        "ALL OF THESE LEVELS ARE UNLOCKED AND READY TO PLAY.",
        "WE RECOMMEND PLAYING THEM IN ORDER BUT IT\u2019S TOTALLY UP TO YOU.",
        "YOU MUST COMPLETE 80% OF THESE LEVELS TO UNLOCK THE NEXT CHAPTER.",
        "<color=#dd8877>abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ</color>",
        ".,:;!?'\"-+/()%&#*=<>_\u2019\u2026",
    };
    for (const char* s : chapterTable::chapterNumbers) texts.emplace_back(s);
    for (const char* s : chapterTable::chapterNames) texts.emplace_back(s);
    for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
        // Whole text files are checked, so a new character in any of them needs a glyph in both
        // fonts.
        std::string path = f->path;
        if (path.starts_with("src/content/") && path.ends_with(".txt"))
            texts.emplace_back(reinterpret_cast<const char*>(f->data), f->size);
    }
    for (const char* font : {"fontAmiga", "fontC64"}) {
        SCOPED_TRACE(font);
        std::set<std::string> listed;
        // Coverage is judged by this list and not by asking for sprites by name, so a glyph that
        // was drawn but left out of the list counts as missing.
        for (const sprite* g : sprites().list(std::string(font) + "Glyphs")) {
            listed.insert(g->name);
            EXPECT_EQ(g->height, 8) << g->name;
        }
        for (const std::string& text : texts)
            for (char32_t c : codePoints(text)) {
                // Line breaks and tabs are the only characters excused from having a glyph.
                if (c == '\n' || c == '\r' || c == '\t') continue;
                EXPECT_TRUE(listed.count(glyphName(font, c)))
                    << "no glyph U+" << std::hex << unsigned(c) << " in '" << text << "'";
            }
        const sprite& space = sprites().get(glyphName(font, ' '));
        EXPECT_EQ(space.width, 3);
        for (rgba8 p : space.pixels) EXPECT_EQ(p.a, 0);
    }
}

// Front-end pictures exist, and the logo's three layers line up.
TEST(spriteArtTest, frontEndArtIsPresentAndTheLogoLayersLineUp) {
    for (const char* name :
         {"decalCaves", "decalSpace", "decalEgypt", "decalWater", "decalSpooky", "decalStar", "padlock",
          "tick", "chapterLock", "buttonFrame", "buttonFrameSelected", "sliderTrack", "sliderHandle",
          "dialogFrame", "panelFrame", "gameCompleteScreen", "sparkleParticle", "appearParticle",
          "confettiParticle"})
        EXPECT_TRUE(sprites().has(name)) << name;
    EXPECT_EQ(sprites().get("appIcon").width, 32);
    EXPECT_EQ(sprites().get("touchMarker").width, 16);
    const sprite& logo = sprites().get("logo");
    for (const char* layer : {"logoMask", "logoBackground"}) {
        const sprite& s = sprites().get(layer);
        // Both layers must match the logo and therefore each other, which lets the last loop use
        // one index for the same spot in both.
        ASSERT_EQ(s.width, logo.width) << layer;
        ASSERT_EQ(s.height, logo.height) << layer;
    }
    const sprite& mask = sprites().get("logoMask");
    const sprite& bg = sprites().get("logoBackground");
    // Only coverage has to agree, pixel by pixel; colours and the degree of alpha may differ.
    for (std::size_t i = 0; i < mask.pixels.size(); ++i)
        ASSERT_EQ(mask.pixels[i].a > 0, bg.pixels[i].a > 0) << i;
}

}  // namespace
}  // namespace kw
