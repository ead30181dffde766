/*
 * Parses the text format for palettes, sprites and lists into pixel data, and stops with a file
 * and line message at the first fault. Every file is split into lines up front and then walked
 * twice: the first walk reads the palettes and steps over the other blocks, the second reads
 * sprites and lists. Each block reader takes the index of its header line and returns the index
 * after its block, which is how the walks advance. List entries are checked against the sprite
 * names last, once all files are read.
 */
#include "platform/render/spriteSource.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/core/textLines.h"

namespace kw {

namespace {

// Being noreturn, it can end a function that returns a value, as in readPalette and readList.
[[noreturn]] void fail(const std::string& file, int lineNumber, const std::string& problem) {
    throw std::runtime_error(sourcePlace(file, lineNumber) + problem);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts '#' with three or four hex digits, and gives no value for anything else, so the caller
// can word the error.
std::optional<rgba8> parseColour(std::string_view s) {
    if (s.size() != 4 && s.size() != 5) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Alpha starts at 15, so a colour with three digits comes out opaque.
    std::array<int, 4> v{15, 15, 15, 15};
    for (std::size_t i = 1; i < s.size(); ++i) {
        v[i - 1] = hexDigit(s[i]);
        if (v[i - 1] < 0) return std::nullopt;
    }
    // Repeats the digit, since n * 17 equals n * 16 + n: #CBA gives 12, 11, 10 and so 204, 187,
    // 170. 15 maps to exactly 255.
    auto expand = [](int n) { return static_cast<std::uint8_t>(n * 17); };
    return rgba8{expand(v[0]), expand(v[1]), expand(v[2]), expand(v[3])};
}

std::string quoted(std::string_view s) { return std::string("'").append(s).append("'"); }

// Indexed by key character; keys are printable ASCII.
struct palette {
    // A zeroed colour could also be a defined one, so a separate flag tells which keys exist.
    std::array<rgba8, 128> colour{};
    std::array<bool, 128> defined{};
    // A negative char fails the first test, before the cast could turn it into an index past the
    // end.
    bool has(char k) const { return k > 0 && defined[static_cast<unsigned char>(k)]; }
};

// Palettes by name, with the "file:line" of each header kept for the duplicate message.
struct paletteTable {
    std::map<std::string, palette, std::less<>> byName;
    std::map<std::string, std::string, std::less<>> whereDefined;
};

// Reads the palette block that starts at lines[i]; returns the index after its "end".
std::size_t readPalette(const std::string& file, const std::vector<sourceLine>& lines, std::size_t i,
                        paletteTable& table) {
    const sourceLine& head = lines[i];
    if (head.countBeforeComment(1) != 2) fail(file, head.number, "expected 'palette NAME'");
    std::string name(head.fields[1]);
    if (auto it = table.whereDefined.find(name); it != table.whereDefined.end())
        fail(file, head.number, "duplicate palette " + quoted(name) + " (first at " + it->second + ")");
    palette keys;
    for (++i; i < lines.size(); ++i) {
        const sourceLine& l = lines[i];
        if (l.fields[0] == "end") {
            // The palette enters the table only at its "end"; until then the keys are local, and
            // running out of lines is an error.
            table.byName[name] = std::move(keys);
            table.whereDefined[name] = file + ":" + std::to_string(head.number);
            return i + 1;
        }
        // The colour field starts with '#', so the comment can only start after it.
        if (l.fields.size() < 2 || (l.fields.size() > 2 && l.fields[2][0] != '#'))
            fail(file, l.number, "expected 'KEY #RGB' in palette " + quoted(name));
        // '.' is refused because sprite rows use it for a transparent pixel, and the range limit
        // keeps the key within the 128-entry arrays.
        std::string_view key = l.fields[0];
        if (key.size() != 1 || key[0] == '.' || key[0] < 0x21 || key[0] > 0x7e)
            fail(file, l.number,
                 "bad key " + quoted(key) + ": one printable character other than '.' and '#'");
        auto c = parseColour(l.fields[1]);
        if (!c)
            fail(
                file, l.number,
                "bad colour " + quoted(l.fields[1]) + " for key " + quoted(key) + ": expected #RGB or #RGBA");
        if (keys.has(key[0]))
            fail(file, l.number, "duplicate key " + quoted(key) + " in palette " + quoted(name));
        keys.colour[static_cast<unsigned char>(key[0])] = *c;
        keys.defined[static_cast<unsigned char>(key[0])] = true;
    }
    fail(file, head.number, "palette " + quoted(name) + " has no 'end'");
}

// What a sprite's header line says. The width counts keys, not pixels, and the pivot is a fraction
// of the size, centred by default.
struct spriteHeader {
    std::string name, paletteName;
    int width = 0, height = 0;
    bool wide = false;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// Used by both walks: the first needs only the height to step over the rows, the second needs
// everything. Both therefore agree on where a sprite ends.
spriteHeader readSpriteHeader(const std::string& file, const sourceLine& l) {
    std::size_t n = l.countBeforeComment(1);
    if (n < 4) fail(file, l.number, "expected 'sprite NAME PALETTE WIDTHxHEIGHT [wide] [pivot PX PY]'");
    spriteHeader h;
    h.name = l.fields[1];
    h.paletteName = l.fields[2];
    std::string_view size = l.fields[3];
    std::size_t x = size.find('x');
    auto w = x == std::string_view::npos ? std::nullopt : fieldNumber<int>(size.substr(0, x));
    auto hgt = x == std::string_view::npos ? std::nullopt : fieldNumber<int>(size.substr(x + 1));
    // The limit of 1024 a side also bounds the pixel memory a single header can ask for.
    if (!w || !hgt || *w <= 0 || *hgt <= 0 || *w > 1024 || *hgt > 1024)
        fail(file, l.number,
             "bad size " + quoted(size) + " of sprite " + quoted(h.name) + ": expected WIDTHxHEIGHT");
    h.width = *w;
    h.height = *hgt;
    // Options may come in either order. A second "wide", or a "pivot" without two fields after it,
    // falls through to the error. In "sprite hero main 16x24 wide pivot 0.5 0", n is 8 and "pivot"
    // is field 5, so its numbers are fields 6 and 7.
    for (std::size_t i = 4; i < n; ++i) {
        if (l.fields[i] == "wide" && !h.wide) {
            h.wide = true;
        } else if (l.fields[i] == "pivot" && i + 2 < n) {
            auto px = fieldNumber<float>(l.fields[i + 1]);
            auto py = fieldNumber<float>(l.fields[i + 2]);
            if (!px || !py)
                fail(file, l.number, "bad pivot of sprite " + quoted(h.name) + ": expected two numbers");
            h.pivotX = *px;
            h.pivotY = *py;
            // Steps over the two numbers; the loop's own increment steps over the word "pivot".
            i += 2;
        } else {
            fail(file, l.number,
                 "unexpected " + quoted(l.fields[i]) + " after the size of sprite " + quoted(h.name));
        }
    }
    return h;
}

// Reads a sprite block; returns the index after its last row.
std::size_t readSprite(const std::string& file, const std::vector<sourceLine>& lines, std::size_t i,
                       const paletteTable& palettes, std::vector<sourceSprite>& out) {
    const sourceLine& head = lines[i];
    spriteHeader h = readSpriteHeader(file, head);
    auto pal = palettes.byName.find(h.paletteName);
    if (pal == palettes.byName.end())
        fail(file, head.number, "unknown palette " + quoted(h.paletteName) + " in sprite " + quoted(h.name));
    // A wide sprite stores each key as two pixels side by side, so 8 keys make a row of 16 pixels;
    // the height is not doubled.
    const int scale = h.wide ? 2 : 1;
    sourceSprite s;
    s.wide = h.wide;
    s.file = file;
    s.line = head.number;
    s.image.name = h.name;
    s.image.width = h.width * scale;
    s.image.height = h.height;
    s.image.pivotX = h.pivotX;
    s.image.pivotY = h.pivotY;
    s.image.pixels.reserve(static_cast<std::size_t>(s.image.width) * h.height);
    for (int row = 0; row < h.height; ++row) {
        // Tested for each row, so the message can say how many rows were found before the file
        // ended.
        if (i + 1 + row >= lines.size())
            fail(file, head.number,
                 "sprite " + quoted(h.name) + " has " + std::to_string(row) + " of its " +
                     std::to_string(h.height) + " rows");
        // Rows are taken by position and never compared with block words, so a row of keys may
        // spell "end" or "list".
        const sourceLine& l = lines[i + 1 + row];
        if (l.countBeforeComment(0) != 1)
            fail(file, l.number,
                 "row " + std::to_string(row + 1) + " of sprite " + quoted(h.name) +
                     " must be one run of keys");
        std::string_view keys = l.fields[0];
        // Exact row lengths keep the pixel count equal to width times height, which code indexing
        // by row relies on.
        if (static_cast<int>(keys.size()) != h.width)
            fail(file, l.number,
                 "row " + std::to_string(row + 1) + " of sprite " + quoted(h.name) + " has " +
                     std::to_string(keys.size()) + " keys, expected " + std::to_string(h.width));
        for (char k : keys) {
            // '.' keeps this fully transparent value and skips both the palette lookup and the
            // colour check for wide sprites.
            rgba8 c{0, 0, 0, 0};
            if (k != '.') {
                if (!pal->second.has(k))
                    fail(file, l.number,
                         "unknown key " + quoted(std::string_view(&k, 1)) + " in sprite " + quoted(h.name) +
                             " (palette " + quoted(h.paletteName) + ")");
                c = pal->second.colour[static_cast<unsigned char>(k)];
                // Checked where a key is used, so a palette may hold other colours as long as no
                // wide sprite draws with them.
                if (h.wide && !isEightBitColour(c))
                    fail(file, l.number,
                         "wide sprite " + quoted(h.name) + " uses key " + quoted(std::string_view(&k, 1)) +
                             ", which is not one of the 16 8-bit palette colours");
            }
            for (int d = 0; d < scale; ++d) s.image.pixels.push_back(c);
        }
    }
    out.push_back(std::move(s));
    return i + 1 + h.height;
}

// Collects names without looking them up, since a sprite may be defined further down or in a later
// file. Order and repeats are kept, and a list with no entries is accepted.
std::size_t readList(const std::string& file, const std::vector<sourceLine>& lines, std::size_t i,
                     std::vector<sourceList>& out) {
    const sourceLine& head = lines[i];
    if (head.countBeforeComment(1) != 2) fail(file, head.number, "expected 'list NAME'");
    sourceList list;
    list.name = head.fields[1];
    list.file = file;
    list.line = head.number;
    for (++i; i < lines.size(); ++i) {
        const sourceLine& l = lines[i];
        if (l.countBeforeComment(0) != 1)
            fail(file, l.number, "expected one sprite name a line in list " + quoted(list.name));
        // Tested before the line is stored, so a sprite called "end" cannot be listed.
        if (l.fields[0] == "end") {
            out.push_back(std::move(list));
            return i + 1;
        }
        // The line number goes with the name so that an unknown sprite can be reported at its own
        // line.
        list.entries.push_back({std::string(l.fields[0]), l.number});
    }
    fail(file, head.number, "list " + quoted(list.name) + " has no 'end'");
}

}  // namespace

// The fixed colours a wide sprite may use, built on the first call and shared afterwards.
const std::vector<rgba8>& eightBitColours() {
    static const std::vector<rgba8> colours = [] {
        const char* codes[16] = {"000", "234", "888", "CBA", "FFF", "844", "D87", "640",
                                 "B83", "EC5", "374", "6A4", "338", "757", "67C", "9BB"};
        std::vector<rgba8> out;
        // The result is dereferenced unchecked, so each code must stay three hex digits.
        for (const char* c : codes) out.push_back(*parseColour(std::string("#") + c));
        return out;
    }();
    return colours;
}

bool isEightBitColour(rgba8 c) {
    for (const rgba8& e : eightBitColours())
        if (e == c) return true;
    return false;
}

spriteSources parseSpriteSources(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::vector<sourceLine>> linesOf;
    // Trailing comments stay in the fields: a colour starts with '#', so where a comment may
    // start depends on the line's kind.
    for (const auto& f : files) linesOf.push_back(readSourceLines(f.second, trailingComments::keep));

    // Palettes first, so a sprite may use a palette of another file.
    paletteTable palettes;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto& lines = linesOf[f];
        // No increment here: every branch moves the index past its whole block or throws.
        for (std::size_t i = 0; i < lines.size();) {
            std::string_view word = lines[i].fields[0];
            if (word == "palette") {
                i = readPalette(files[f].first, lines, i, palettes);
            } else if (word == "sprite" || word == "list") {
                // Skipped here, read in the second pass; only their extent matters now.
                ++i;
                if (word == "list") {
                    while (i < lines.size() && lines[i].fields[0] != "end") ++i;
                    // Steps over "end". If the list has none, the index passes the last line and
                    // the loop stops; readList reports it in the second walk.
                    ++i;
                } else {
                    // The header gives the row count, as rows cannot be told from block words by
                    // their text. A 16x24 header at index 5 leaves the index at 6, and adding 24
                    // makes it 30.
                    spriteHeader h = readSpriteHeader(files[f].first, lines[i - 1]);
                    i += h.height;
                }
            } else {
                fail(files[f].first, lines[i].number,
                     "unexpected " + quoted(word) + ": expected 'palette', 'sprite' or 'list'");
            }
        }
    }

    spriteSources out;
    // Where each name was first defined. Sprites and lists have separate maps, so one name may
    // serve for both.
    std::map<std::string, std::string, std::less<>> spriteAt, listAt;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string& file = files[f].first;
        const auto& lines = linesOf[f];
        for (std::size_t i = 0; i < lines.size();) {
            std::string_view word = lines[i].fields[0];
            if (word == "palette") {
                while (lines[i].fields[0] != "end") ++i;
                // The search for "end" needs no bound, because the first walk has already thrown
                // for a palette that lacks one.
                ++i;
            } else if (word == "sprite") {
                i = readSprite(file, lines, i, palettes, out.sprites);
                const sourceSprite& s = out.sprites.back();
                // emplace leaves an existing entry alone, so on a duplicate the iterator points at
                // the first definition, which the message quotes.
                auto [it, fresh] = spriteAt.emplace(s.image.name, file + ":" + std::to_string(s.line));
                if (!fresh)
                    fail(file, s.line,
                         "duplicate sprite " + quoted(s.image.name) + " (first at " + it->second + ")");
            } else {
                // Only "list" can get here; the first walk has thrown for other words.
                i = readList(file, lines, i, out.lists);
                const sourceList& l = out.lists.back();
                auto [it, fresh] = listAt.emplace(l.name, file + ":" + std::to_string(l.line));
                if (!fresh)
                    fail(file, l.line, "duplicate list " + quoted(l.name) + " (first at " + it->second + ")");
            }
        }
    }
    // Runs after every file is read, so a list may come before its sprites. The library relies on
    // this check when it turns names into pointers.
    for (const sourceList& l : out.lists)
        for (const sourceListEntry& e : l.entries)
            if (!spriteAt.count(e.name))
                fail(l.file, e.line, "unknown sprite " + quoted(e.name) + " in list " + quoted(l.name));
    return out;
}

}  // namespace kw
