/*
 * Checks how marked-up text becomes coloured characters, then lines and finally pixels.
 * parseRichText turns UTF-8 text with colour spans into characters that each carry a tint;
 * pixelFont wraps such characters into lines in layout() and paints those lines in draw(). The
 * font tests use solid block glyphs from a sprite library built in memory, so widths can be added
 * up by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/framebuffer.h"
#include "platform/render/pixelFont.h"
#include "platform/render/richText.h"
#include "platform/render/spriteLibrary.h"

namespace kw {
namespace {

std::u32string codePoints(const std::vector<richChar>& chars) {
    std::u32string s;
    for (auto& c : chars) s += c.codePoint;
    return s;
}

constexpr colour red{1, 0, 0, 1}, green{0, 1, 0, 1};

TEST(richTextTest, spansNestingAndPlainTags) {
    struct richCase {
        const char* text;
        std::u32string plain;
        std::vector<colour> tints;  // per character
    };
    const colour w = white, r{0xdd / 255.f, 0x88 / 255.f, 0x77 / 255.f, 1},
                 g{0x66 / 255.f, 0xaa / 255.f, 0x44 / 255.f, 1};
    // Well-formed colour tags disappear from the text, while an unknown tag, a closing tag without
    // an opening one and a two-digit colour stay as characters in the base colour. An unclosed
    // span runs to the end. Each bad UTF-8 byte here yields one U+FFFD, so the cut-off tail of two
    // bytes gives two.
    const std::vector<richCase> cases = {
        {"ab", U"ab", {w, w}},
        {"a<color=#dd8877>b</color>c", U"abc", {w, r, w}},
        {"<color=#dd8877>a<color=#66aa44>b</color>c</color>d", U"abcd", {r, g, r, w}},
        {"<b>x</b>", U"<b>x</b>", std::vector<colour>(8, w)},
        {"a</color>", U"a</color>", std::vector<colour>(9, w)},
        {"<color=#12>x", U"<color=#12>x", std::vector<colour>(12, w)},
        {"<color=#dd8877>open", U"open", std::vector<colour>(4, r)},
        {"IT\xE2\x80\x99S 80%", U"IT\u2019S 80%", std::vector<colour>(8, w)},
        {"bad\xFF!", U"bad\uFFFD!", std::vector<colour>(5, w)},
        {"cut\xE2\x80", U"cut\uFFFD\uFFFD", std::vector<colour>(5, w)},
    };
    for (const auto& c : cases) {
        const auto parsed = parseRichText(c.text);
        EXPECT_EQ(codePoints(parsed), c.plain) << c.text;
        // The loop below indexes both vectors, so a difference in length has to end the test.
        ASSERT_EQ(parsed.size(), c.tints.size()) << c.text;
        for (std::size_t i = 0; i < parsed.size(); ++i)
            EXPECT_EQ(parsed[i].tint, c.tints[i]) << c.text << " @" << i;
    }
    const auto faded = parseRichText("<color=#ff000080>x", {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(faded[0].tint.a, 0.5f * 128 / 255);  // the span's alpha multiplies the base
    EXPECT_EQ(stripRichText("WE <color=#66aa44>RECOMMEND</color> IT\xE2\x80\x99S"),
              "WE RECOMMEND IT\xE2\x80\x99S");
}

// A font of three glyphs: A (3 wide), B (2 wide), ? (3 wide); a space 2 wide in the spaced variant.
struct fontFixture : ::testing::Test {
    // A solid block 8 rows high. The name ends in the code point as four hex digits, so f/u0041 is
    // the A of font f.
    static std::string glyph(const std::string& name, int width) {
        std::string s = "sprite " + name + " p " + std::to_string(width) + "x8\n";
        for (int i = 0; i < 8; ++i) s += std::string(width, 'w') + "\n";
        return s;
    }
    // Must stay declared before the fonts: members are initialised in order, and both fonts take
    // the library in their constructors.
    spriteLibrary lib = spriteLibrary::fromSources(
        {{"font.sprites", "palette p\nw #FFF\nend\n" + glyph("f/u0041", 3) + glyph("f/u0042", 2) +
                              glyph("f/u003f", 3) + glyph("g/u0041", 3) + glyph("g/u0020", 2)}});
    pixelFont f{lib, "f"};
    pixelFont noQuestion{lib, "g"};

    static std::vector<std::string> texts(const std::vector<textLine>& lines) {
        std::vector<std::string> out;
        for (auto& l : lines) {
            std::string s;
            for (auto& c : l.chars) s += static_cast<char>(c.codePoint);
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(fontFixture, measuresWithSpacingAndFallbacks) {
    // Glyphs stand one pixel apart, but the gap for a missing glyph adds no spacing after it: "A
    // A" is 3 + 1 + 3 + 3 = 10.
    EXPECT_EQ(f.measure("A"), 3);
    EXPECT_EQ(f.measure("AB"), 3 + 1 + 2);
    EXPECT_EQ(f.measure("AZ"), 3 + 1 + 3);                // Z falls back to '?'
    EXPECT_EQ(noQuestion.measure("AZA"), 3 + 1 + 3 + 3);  // no '?' either: a 3-pixel gap
    EXPECT_EQ(f.measure("A A"), 4 + 3 + 3);               // no space glyph: a gap, never '?'
    EXPECT_EQ(f.measure("A<color=#ff0000>B</color>"), 6);
    EXPECT_EQ(f.measure("AB\nA"), 6);
    EXPECT_EQ(f.measure("A  "), 3);  // trailing spaces do not count
}

TEST_F(fontFixture, wrapsAtSpacesAndBreaksLongWords) {
    // "AA" is 7 wide; "AA AA" is 7 + 1 spacing + 3 gap + 7 = 18.
    EXPECT_EQ(texts(f.layout("AA AA AA", white, 17)), (std::vector<std::string>{"AA", "AA", "AA"}));
    EXPECT_EQ(texts(f.layout("AA AA AA", white, 18)), (std::vector<std::string>{"AA AA", "AA"}));
    // A word wider than the limit is cut: two A's take 7 pixels, a third would make 11.
    EXPECT_EQ(texts(f.layout("AAAAA", white, 8)), (std::vector<std::string>{"AA", "AA", "A"}));
    // A width of 0 turns wrapping off, so only the newlines break, and the empty line is kept.
    EXPECT_EQ(texts(f.layout("A\n\nA", white, 0)), (std::vector<std::string>{"A", "", "A"}));
    const auto coloured = f.layout("A <color=#ff0000>BB</color>", white, 5);
    ASSERT_EQ(coloured.size(), 2u);
    // The space at the break is dropped, so the second line begins with the coloured B.
    EXPECT_EQ(coloured[1].chars[0].tint, red);
    EXPECT_EQ(coloured[1].width, 5);
}

TEST_F(fontFixture, drawsAlignedInItsBox) {
    framebuffer fb(12, 10, {0, 0, 0, 255});
    const auto lines = f.layout("A", green, 0);
    // Centring leaves (12 - 3) / 2 = 4.5, rounded down to 4 columns on the left. From y = 1 the 8
    // glyph rows end at row 8.
    f.draw(fb, lines, 0, 1, 12, textAlignment::centre, 10);
    auto row = [&](int y) {
        std::string s;
        for (int x = 0; x < fb.width; ++x) s += fb.at(x, y).g == 255 ? '#' : '.';
        return s;
    };
    EXPECT_EQ(row(0), "............");
    EXPECT_EQ(row(1), "....###.....");
    EXPECT_EQ(row(8), "....###.....");
    EXPECT_EQ(row(9), "............");
    fb.fill({0, 0, 0, 255});
    f.draw(fb, lines, 0, 0, 12, textAlignment::right, 10);
    EXPECT_EQ(row(0), ".........###");
    fb.fill({0, 0, 0, 255});
    // The letters start 4 pixels apart from x = -2, so the first shows only its last column and
    // the fourth only its first two. Row 0 shows the fifth row of the glyphs.
    f.draw(fb, f.layout("AAAAAA", green, 0), -2, -4, 12, textAlignment::left, 10);  // clipped, no crash
    EXPECT_EQ(row(0), "#.###.###.##");
}

}  // namespace
}  // namespace kw
