#pragma once

namespace kw {

// The codes the play field speaks in: cell codes (also the bytes of a level file), the themes and
// the two looks, the frames of a theme's tile sheet, and the level's sound effects.
enum class tileTypes {
    blank = 0,
    ladder = 1,
    monster = 2,
    rock = 3,
    dirt = 4,
    wall = 5,
    ghost = 6,
    kesta = 7,
    wenna = 8
};
enum class levelStyles { caves = 0, space = 1, egypt = 2, water = 3, spooky = 4, frontend = 5 };
enum class graphicsStyles { c64 = 0, amiga = 1 };
enum class sfxNum {
    rockSlide = 0,
    rockThud,
    walk1,
    walk2,
    walk3,
    kick,
    dig,
    pop,
    confetti,
    twinkle,
    button,
    error
};
inline constexpr int sfxCount = 12;

// First frame of each run in one theme's block of a tile sheet, by look.
struct tileSpritesC64 {
    enum {
        wall = 0,
        wall2,
        wall3,
        wall4,
        wall5,
        wall6,
        wall7,
        wall8,
        wall9,
        rock,
        ladder,
        ladder2,
        ladder3,
        ladder4,
        ladder5,
        ladder6,
        dirt,
        monster,
        monster2,
        floater,
        floater2,
        bg,
        count
    };
};
struct tileSpritesAmiga {
    enum {
        wall = 0,
        wall2,
        wall3,
        wall4,
        wall5,
        wall6,
        wall7,
        wall8,
        wall9,
        rock,
        ladder,
        ladder2,
        ladder3,
        ladder4,
        ladder5,
        ladder6,
        dirt,
        dirt2,
        dirt3,
        dirt4,
        monster,
        monster2,
        monster3,
        monster4,
        floater,
        floater2,
        floater3,
        floater4,
        bg,
        count
    };
};

}  // namespace kw
