#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/render/spriteLibrary.h"

// A player tells the pieces apart at a glance by lightness and shape, in colour and in the grey
// of a rewind. Every number here is CIELAB L* (0 black .. 100 white) of the 16 x 16 cell as the
// game draws it: a piece over its theme's backdrop.
//   value V(piece)     |mean L* of the piece's own pixels - mean L* of the backdrop|
//   pair  D(a, b)      mean |L*a - L*b| over the pixels where a or b has paint, both drawn over
//                      the backdrop (what differs between the two cells, by value and by shape)
//   decoration         mean |L* change| of the pixels a wall variant or the backdrop's own
//                      detail (stars, specks) changes against its plain ground
// Nine means cannot all lie 20 apart in a range of 100, so V is asked of each piece against the
// backdrop and of wall against dirt (the two textures that fill whole areas), and D of every pair.
namespace kw {
namespace {

constexpr double minValue = 20;
constexpr double minPair = 20;

const char* const themes[] = {"caves", "space", "egypt", "water", "spooky"};
const char* const kindNames[] = {"blank",   "wall",  "dirt",  "rock", "ladder",
                                 "monster", "ghost", "kesta", "wenna"};
constexpr int kinds = 9;

double lightness(rgba8 c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    const double f = y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116;
    return 116 * f - 16;
}

// One cell as drawn: L* per pixel over the backdrop, and where the sprite itself has paint.
struct cell {
    std::array<double, 256> l{};
    std::array<bool, 256> painted{};
};

cell drawOver(const sprite& s, const sprite& backdrop) {
    if (s.width != 16 || s.height != 16) throw std::runtime_error(s.name + " is not one cell");
    cell out;
    for (int i = 0; i < 256; ++i) {
        const rgba8 p = s.pixels[i], b = backdrop.pixels[i];
        auto blend = [&](std::uint8_t top, std::uint8_t under) {
            return std::uint8_t((top * p.a + under * (255 - p.a) + 127) / 255);
        };
        out.l[i] = lightness({blend(p.r, b.r), blend(p.g, b.g), blend(p.b, b.b), 255});
        out.painted[i] = p.a > 0;
    }
    return out;
}

double meanPainted(const std::vector<cell>& frames) {
    double sum = 0;
    int n = 0;
    for (const cell& c : frames)
        for (int i = 0; i < 256; ++i)
            if (c.painted[i]) sum += c.l[i], ++n;
    return n ? sum / n : 0;
}

double pairDifference(const std::vector<cell>& a, const std::vector<cell>& b) {
    double sum = 0;
    int n = 0;
    for (const cell& x : a)
        for (const cell& y : b)
            for (int i = 0; i < 256; ++i)
                if (x.painted[i] || y.painted[i]) sum += std::abs(x.l[i] - y.l[i]), ++n;
    return n ? sum / n : 0;
}

// Mean change of the pixels a detail moves off its ground by more than a trace.
double detailContrast(const cell& detail, const std::array<double, 256>& ground) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 256; ++i) {
        const double d = std::abs(detail.l[i] - ground[i]);
        if (d > 2) sum += d, ++n;
    }
    return n ? sum / n : 0;
}

// The backdrop's own ground: every pixel at the lightness the backdrop shows most.
std::array<double, 256> plainGround(const cell& backdrop) {
    std::map<long, int> counts;
    for (double v : backdrop.l) ++counts[std::lround(v)];
    const long mode = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    std::array<double, 256> out;
    out.fill(double(mode));
    return out;
}

struct sheet {
    std::string name;  // e.g. "egypt c64 grey"
    std::array<std::vector<cell>, kinds> frames;
    std::vector<cell> wallVariants;
    std::array<double, 256> wallGround{};
    cell backdrop;
};

struct look {
    const char* tiles;
    const char* sisters;  // "kestaFrames" + this, "wennaFrames" + this
    int block, rock, ladder, bg;
    std::vector<int> dirt, monster, ghost, sisterIdle;
};

const look amiga{"tilesAmiga",     "Amiga",          29, 9, 12, 28, {16, 17, 18, 19},
                 {20, 21, 22, 23}, {24, 25, 26, 27}, {0}};
const look c64{"tilesC64", "C64", 22, 9, 12, 21, {16}, {17, 18}, {19, 20}, {0}};

sheet loadSheet(int theme, const look& lk, bool grey) {
    const std::string g = grey ? "Gray" : "";
    const spriteList& tiles = sprites().list(lk.tiles + g);
    auto tile = [&](int frame) -> const sprite& { return *tiles.at(theme * lk.block + frame); };
    const sprite& bg = tile(lk.bg);
    auto cells = [&](auto&& spriteAt, const std::vector<int>& frames) {
        std::vector<cell> out;
        for (int f : frames) out.push_back(drawOver(spriteAt(f), bg));
        return out;
    };
    auto sister = [&](const char* who) {
        const spriteList& list = sprites().list(std::string(who) + lk.sisters + g);
        return cells([&](int f) -> const sprite& { return *list.at(f); }, lk.sisterIdle);
    };
    sheet s;
    s.name = std::string(themes[theme]) + (lk.block == 29 ? " 16-bit" : " 8-bit") + (grey ? " grey" : "");
    s.backdrop = drawOver(bg, bg);
    // Caves walls join sideways: the plain wall is the one joined on both sides; elsewhere frame 0.
    const bool caves = theme == 0;
    const int plainWall = caves ? 2 : 0;
    s.frames[0] = {s.backdrop};
    s.frames[0][0].painted.fill(false);
    s.frames[1] = cells(tile, {plainWall});
    s.frames[2] = cells(tile, lk.dirt);
    s.frames[3] = cells(tile, {lk.rock});
    s.frames[4] = cells(tile, {lk.ladder});
    s.frames[5] = cells(tile, lk.monster);
    s.frames[6] = cells(tile, lk.ghost);
    s.frames[7] = sister("kestaFrames");
    s.frames[8] = sister("wennaFrames");
    s.wallGround = s.frames[1][0].l;
    s.wallVariants = caves ? cells(tile, {3, 4, 5, 6}) : cells(tile, {1, 2, 3, 4, 5, 6, 7, 8});
    return s;
}

struct measures {
    std::array<double, kinds> value{};  // against the backdrop; [0] unused
    double wallDirt = 0;
    double pair[kinds][kinds]{};
    double decoration = 0;    // the strongest wall variant or backdrop detail
    double weakestPiece = 0;  // the smallest D(piece, blank)
};

measures measure(const sheet& s) {
    measures m;
    const double blank = meanPainted({[&] {
        cell c = s.backdrop;
        c.painted.fill(true);
        return c;
    }()});
    for (int k = 1; k < kinds; ++k) m.value[k] = std::abs(meanPainted(s.frames[k]) - blank);
    m.wallDirt = std::abs(meanPainted(s.frames[1]) - meanPainted(s.frames[2]));
    for (int a = 0; a < kinds; ++a)
        for (int b = 0; b < kinds; ++b) m.pair[a][b] = pairDifference(s.frames[a], s.frames[b]);
    m.decoration = detailContrast(s.backdrop, plainGround(s.backdrop));
    for (const cell& v : s.wallVariants)
        m.decoration = std::max(m.decoration, detailContrast(v, s.wallGround));
    m.weakestPiece = 1e9;
    for (int k = 1; k < kinds; ++k) m.weakestPiece = std::min(m.weakestPiece, m.pair[k][0]);
    return m;
}

std::vector<sheet> everySheet() {
    std::vector<sheet> out;
    for (bool grey : {false, true})
        for (const look* lk : {&amiga, &c64})
            for (int t = 0; t < 5; ++t) out.push_back(loadSheet(t, *lk, grey));
    return out;
}

void printTable(const std::vector<sheet>& sheets) {
    std::printf("%-22s %5s", "sheet", "D-min");
    std::printf(" %-14s", "(pair)");
    for (int k = 1; k < kinds; ++k) std::printf(" V%-7.7s", kindNames[k]);
    std::printf(" %6s %6s %6s\n", "Vw-d", "deco", "piece");
    for (const sheet& s : sheets) {
        const measures m = measure(s);
        int a0 = 0, b0 = 1;
        for (int a = 0; a < kinds; ++a)
            for (int b = a + 1; b < kinds; ++b)
                if (m.pair[a][b] < m.pair[a0][b0]) a0 = a, b0 = b;
        const std::string pair = std::string(kindNames[a0]) + "/" + kindNames[b0];
        std::printf("%-22s %5.1f %-14s", s.name.c_str(), m.pair[a0][b0], pair.c_str());
        for (int k = 1; k < kinds; ++k) std::printf(" %8.1f", m.value[k]);
        std::printf(" %6.1f %6.1f %6.1f\n", m.wallDirt, m.decoration, m.weakestPiece);
    }
}

// The whole table goes to the test's output, so a change to the art shows its effect.
TEST(contrastTest, everyPieceKindStandsApartInEveryThemeAndLook) {
    const std::vector<sheet> sheets = everySheet();
    printTable(sheets);
    for (const sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        const measures m = measure(s);
        for (int a = 0; a < kinds; ++a)
            for (int b = a + 1; b < kinds; ++b)
                EXPECT_GE(m.pair[a][b], minPair) << kindNames[a] << " against " << kindNames[b];
        for (int k = 1; k < kinds; ++k)
            EXPECT_GE(m.value[k], minValue) << kindNames[k] << " against the backdrop";
        EXPECT_GE(m.wallDirt, minValue) << "wall against dirt";
    }
}

TEST(contrastTest, decorationsAreQuieterThanEveryPiece) {
    for (const sheet& s : everySheet()) {
        const measures m = measure(s);
        EXPECT_LT(m.decoration, m.weakestPiece) << s.name;
    }
}

}  // namespace
}  // namespace kw
